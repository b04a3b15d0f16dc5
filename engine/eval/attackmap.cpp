#include "attackmap.h"

int attackMap[2][64];
EvalContext evalContext;
