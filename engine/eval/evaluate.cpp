#include "evaluate.h"

int hangingCount[2];
