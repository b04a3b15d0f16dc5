// Entering and verifying the user's move.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/board.h"
#include "../engine/position/makemove.h"

extern MoveNode matchedNode;
extern UndoValues matchedValues;

int MatchUserMove(WindowHandle window, const char* text, int mode, Move& playedMove);
