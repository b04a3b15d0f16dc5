// Entering and verifying the user's move.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/board.h"
#include "../engine/position/makemove.h"
#include "../engine/position/move_input.h"

// Modes of MatchUserMove: play the user's move, or make a predicted move
// silently, to be taken back by TakeBackUserMove.
constexpr int MATCH_PLAY = 0;
constexpr int MATCH_TRY = 1;

// The user's move as made on the board, with what taking it back needs.
struct MatchedMove {
    MoveNode node;
    UndoValues undo;

    Move move() const { return MakeMove(node.from, node.to); }
};

// Makes the user's move when it is one of the user's moves and leaves the
// king safe (an "Illegal move" box otherwise) and returns 1 with what was
// made in matched; returns 0 with matched cleared (no move) when refused.
int MatchUserMove(Position& pos, WindowHandle window, const MoveInput& input, int mode, MatchedMove& matched);
// Takes back a move MatchUserMove made in MATCH_TRY mode.
void TakeBackUserMove(Position& pos, const MatchedMove& tried);
