// Repetition counting, and the hint.
#pragma once

#include "../frontend.h"

int CountRepetitions();
void ClearRepetitionCounts();
// "try <move>" when hintMove is a legal move of side, else "No hint
// available"; side NEUTRAL when no hint can be had (a search is under way).
void ShowHint(WindowHandle window, int side);
