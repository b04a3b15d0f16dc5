// The computer's turn on the game: what surrounds its search, the playing of
// what the search chose, and its announcement. These run on the thread that
// owns the game (the window's, or chess-engine's main thread).
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/notation.h"
#include "../engine/position/position.h"
#include "../engine/search/driver.h"
#include "../engine/search/report.h"

// Before side's search in ctx starts: its clock runs (not while it thinks on
// the user's time), the turn line says so, and a new search's move to play
// leaves no prediction behind until it has one.
void BeginComputerSearch(const SearchContext& ctx, int side, int mode);

// Plays what side's search in ctx chose on pos: the move, its Game List
// entry (score, nodes, time, depth), the clocks charged, the announcement,
// the end of the game when the computer cannot or will not move; the next
// search in ctx starts afresh.
void PlayComputerMove(SearchContext& ctx, Position& pos, WindowHandle window, int side, const SearchResult& result);

// The computer's move on the board and in the status line (its text formatted
// before it was made; none, and the line empty, when it had no move), the
// turn line; a mate, a draw and, the first time in a game, a coming mate in a
// message box; the search's nodes in the statistics.
void AnnounceComputerMove(const SearchContext& ctx, const Position& pos, WindowHandle window, const MoveNode& chosen,
                          const FormattedMove& move);

// The whole turn on the caller's thread, in ctx (reporting to its reporter):
// the search on a copy of pos, then, for MODE_PLAY, its move played on pos.
void ChooseComputerMove(SearchContext& ctx, Position& pos, WindowHandle window, int side, int mode);
