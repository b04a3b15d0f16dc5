// The hint: the reply the computer's last search predicted.
#pragma once

#include "../frontend.h"
#include "../position/position.h"

// "try <move>" when hintMove is a legal move of side, else "No hint
// available"; side NEUTRAL when no hint can be had (a search is under way).
void ShowHint(Position& pos, WindowHandle window, int side);
