// Choosing the computer's move.
#pragma once

#include "../frontend.h"
#include "../position/board.h"
#include "state.h"

constexpr int MODE_PLAY = 1;
constexpr int MODE_PONDER = 2;

extern Move hintMove;
// Set by the front end during a search (with the stop flag) to have the search
// end without playing its move; cleared when the next search starts.
extern int dropSearchResult;

// Searches side's move in pos within the time plan and the level's limits;
// the chosen move (or the "no legal move" entry) is left in the context's
// tree at entry 0, flagged a draw where it is one, and the line in bestLine.
// In a quiet context it touches nothing outside the context, the position
// and the table (the opening book is only read by the game's search, which
// sets the hint from it and leaves it once out of book), so that searches in
// several contexts may run at once.
void SearchMove(SearchContext& ctx, Position& pos, int side, int mode);
// The game's search, in the game's context: searches, plays and announces
// the computer's move.
void ChooseComputerMove(SearchContext& ctx, Position& pos, WindowHandle window, int side, int mode);
// The root moves the context's searches that follow may play (from, to and
// promotion are compared); with none, every legal move. The moves must be legal.
void RestrictRootMoves(SearchContext& ctx, const MoveNode* moves, int count);
