// Choosing the computer's move.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "state.h"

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

// Searches side's move in pos within the time plan and the level's limits,
// reporting to ctx.reporter; the chosen move (or the "no legal move" entry)
// is also left in the context's tree at entry 0, and the line in bestLine.
// It touches nothing outside the context, the position and the table (the
// game is not among them: pos is the caller's own copy; the opening book is
// read only by the game's search, gameSearch, which leaves it once out of
// book), so that searches in several contexts may run at once. The stop flag
// is the caller's to clear before the search.
SearchResult SearchMove(SearchContext& ctx, Position& pos, int side, int mode);
// The K+B+N table read from now on if it is built, the table cleared when
// that changes what its scores mean. Each game's search does it at its root;
// a front end may do it before the search, so that no clearing falls in a
// move's time.
void TakeUpBishopKnightTable(TranspositionTable& table);
// The root of side's search in pos made ready in ctx: the evaluation's state
// and the root's fifty-move count; returns the root's static score.
int PrepareSearchRoot(SearchContext& ctx, Position& pos, int side);
// A search starting afresh from that root with that score: the move ordering
// forgotten, the root's moves generated (only those RestrictRootMoves allows)
// in order, the counts and the report clock started; no book, no level.
void StartSearchRoot(SearchContext& ctx, Position& pos, int side, int score);
// Whole seconds planned for a move: left on the clock, increment added after
// it, movesToGo of a period of periodMoves (0: the whole game is one).
int PlanMoveSeconds(int left, int increment, int movesToGo, int periodMoves);
// The root moves the context's searches that follow may play (from, to and
// promotion are compared); with none, every legal move. The moves must be legal.
void RestrictRootMoves(SearchContext& ctx, const MoveNode* moves, int count);
