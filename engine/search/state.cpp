#include "state.h"

SearchContext gameSearch;

int64_t nodeCount;
int64_t nodeRate;
int stopSearch;
Move suggestedMove;
int positionalIncrement;
int searchDepth;
int scoreAverage;
int scoreMargin;

void ForgetSearch() { searchDepth = 0; }
