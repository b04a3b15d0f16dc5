// Choosing the computer's move.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "report.h"

constexpr int MODE_PLAY = 1;
constexpr int MODE_PONDER = 2;

// The reply the computer predicts for the user, kept by the game between turns.
extern Move hintMove;

// What a search chose, for the game to play.
struct SearchResult {
    // The root's best move with its flags (MOVE_DRAW when it draws) and score.
    MoveNode chosen;
    int depth;
    int64_t nodes;
    // The predicted reply: the book's or the line's second move.
    Move hint;
    // The root position's repetitions: more than two and the computer will not move.
    int rootRepeats;
    // Whether the game's record is full: no search ran and no move is chosen.
    bool recordFull;
    // Whether the book chose the move.
    bool book;
};

// Searches pos, a position of the caller's own that the search may change
// while it runs (and gives back as it was), for side's move; the game is not
// touched. Progress goes to reporter; the stop flag ends the search, and is
// the caller's to clear before it starts (a stop may come before the search
// has begun).
SearchResult SearchComputerMove(Position& pos, int side, int mode, SearchReporter& reporter);
// The root moves the searches that follow may play (from, to and promotion
// are compared); with none, every legal move. The moves must be legal.
void RestrictRootMoves(const MoveNode* moves, int count);
