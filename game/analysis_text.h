// The texts of an engine's analysis, for the window's panel and a game's
// notes alike: the score from White's side and a line with move numbers.
#pragma once

#include <cstdint>
#include <string>

#include "../engine/position/board.h"

// A search score (for side, the side to move: centipawns, mates as
// SCORE_MATE - ply) from White's side in pawns with a sign, "+1.25",
// "-0.40", "0.00", or a mate in moves, "#3" when White mates, "#-2" when
// Black does.
std::string AnalysisScoreText(int score, int side);

// A search's speed: "1.2 M nodes/s", "850 k nodes/s", "999 nodes/s".
std::string NodeRateText(int64_t nodesPerSecond);

// The first count moves of a line (move codes as the search reports them)
// from pos, side to move at move number fullmove, in SAN with move numbers:
// "23. Rd8+ Kh7 24. Qe4+ g6", or from Black to move "23... Kh7 24. Qe4+".
// It ends before a move that is not legal; pos is left as it was.
std::string AnalysisLineText(Position& pos, int side, int fullmove, const Move* moves, int count);
