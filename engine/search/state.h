// What the search shares with the parts around it: the per-ply tables of the
// line being searched, the node count, the stop request and the depth of the
// iteration, and the running score of the iterations.
#pragma once

#include <cstdint>

#include "../position/board.h"

class SearchReporter;

// What one search owns: the per-ply tables of the line being searched and the
// killer tables of the move ordering.
struct SearchContext {
    int priorMoveScore[PLY_TABLE_SIZE];
    int positionalPart[PLY_TABLE_SIZE];
    int pawnPushFlag[PLY_TABLE_SIZE];
    int captureFlag[PLY_TABLE_SIZE];
    int checkingPiece[PLY_TABLE_SIZE];
    // Half-moves since the last capture or pawn move, at the node of each ply
    // of the line being searched; the root's comes from the game.
    int reversibleMoves[PLY_TABLE_SIZE];
    Move lineMove[PLY_TABLE_SIZE];
    Move killerMove[PLY_TABLE_SIZE];
    Move formerKiller[PLY_TABLE_SIZE];
    Move plyBestMove[PLY_TABLE_SIZE];
    // The table's move for the node being searched, tried first.
    Move suggestedMove;
    int positionalIncrement;
    // The average of the iterations' scores, and how far from it a score still
    // counts as steady.
    int scoreAverage;
    int scoreMargin;
    // The root's window, how often its position was seen before, and the line
    // of the last iteration.
    int rootAlpha;
    int rootBeta;
    int rootRepeats;
    Move bestLine[PLY_TABLE_SIZE];
    // Where the search's progress goes; set by the driver for each search.
    SearchReporter* reporter;
};
// The game's search, the one the driver runs.
extern SearchContext gameSearch;

extern int64_t nodeCount;
// Nodes per second of thinking, as last measured.
extern int64_t nodeRate;
extern int stopSearch;
extern int searchDepth;
// The next search starts afresh: nothing searched before carries over.
void ForgetSearch();
