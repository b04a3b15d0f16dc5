// Reporting the search's progress and announcing the computer's move.
#pragma once

#include "../frontend.h"
#include "../position/board.h"
#include "state.h"

// Fields of the search statistics window written here.
constexpr int STATS_BEST_LINE = 103;
constexpr int STATS_DEPTH = 105;
constexpr int STATS_POSITION = 106;
constexpr int STATS_NODES = 107;
constexpr int STATS_SCORE = 108;
constexpr int STATS_RATE = 112;

// Where the elapsed time of the reported lines counts from: the search's start.
void StartReportClock(SearchContext& ctx);
// A quiet search reports nothing.
void ReportDepth(const SearchContext& ctx, char marker);
void ReportScore(int score);
void ReportCurrentMove(Position& pos, int index, int from, int to);
void ReportNodes(int64_t nodes, int64_t rate);
// The line is reported as SettleLine leaves it, side being to move at the root.
void ReportBestLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, LineBound bound);
// The computer's move on the board and in the status line; a mate, a draw
// and, the first time in a game, a coming mate in a message box.
void AnnounceComputerMove(const SearchContext& ctx, Position& pos, WindowHandle window);
// The announcement of a coming mate that a move's score makes, from the view
// of the side that moved: IDS_OPPONENT_SOON_MATES, IDS_COMPUTER_SOON_MATES or 0.
int ComingMateText(int score);
