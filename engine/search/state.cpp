#include "state.h"

SearchContext gameSearch;

int64_t nodeCount;
int64_t nodeRate;
int stopSearch;
int searchDepth;

void ForgetSearch() { searchDepth = 0; }
