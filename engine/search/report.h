// Reporting the search's progress and announcing the computer's move.
#pragma once

#include "../frontend.h"
#include "../position/board.h"

void ReportDepth(char marker);
void ReportScore(int score);
void ReportCurrentMove(int index, int from, int to);
void ReportNodes(long nodes, long rate);
void ReportBestLine(int score, const Move* line, char marker);
void AnnounceComputerMove(WindowHandle window);
