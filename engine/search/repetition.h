// Repetition counting, and the hint.
#pragma once

#include "../frontend.h"

int CountRepetitions();
void ClearRepetitionCounts();
void ShowHint(WindowHandle window);
