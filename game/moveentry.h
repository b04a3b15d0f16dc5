// Entering and verifying the user's move.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/board.h"
#include "../engine/position/makemove.h"

// Modes of MatchUserMove: play the user's move, make a predicted move
// silently, take that predicted move back.
constexpr int MATCH_PLAY = 0;
constexpr int MATCH_TRY = 1;
constexpr int MATCH_TAKE_BACK = 2;

extern MoveNode matchedNode;
extern UndoValues matchedValues;

int MatchUserMove(Position& pos, WindowHandle window, const char* text, int mode, Move& playedMove);
