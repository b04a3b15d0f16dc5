#include "../position/board.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "selective_terms.h"
#include "taper.h"

// By the pawn's rank counted from its own side.
constexpr int passedMiddlegame[8] = {0, 5, 5, 10, 20, 40, 65, 0};
constexpr int passedEnding[8] = {0, 5, 10, 15, 25, 45, 70, 0};
// Guarded by a pawn or beside one: the enemy cannot simply win it.
constexpr int supportedPasser[8] = {0, 0, 5, 8, 12, 20, 30, 0};
// In the ending, per square of king distance to the square in front of the
// pawn, for each rank beyond the third.
constexpr int ENEMY_KING_DISTANCE_WEIGHT = 4;
constexpr int OWN_KING_DISTANCE_WEIGHT = 2;
constexpr int KING_DISTANCE_FIRST_RANK = 2;
constexpr int KING_DISTANCE_CAP = 5;

constexpr int NO_RANK = -1;

static int CappedDistance(int a, int b) {
    const int d = kingDistance[a][b];
    return d < KING_DISTANCE_CAP ? d : KING_DISTANCE_CAP;
}

static bool IsOwnPawn(const Position& pos, int square, int c) {
    return pos.squarePiece[square] == PAWN && pos.squareColor[square] == c;
}

// A pawn with no enemy pawn ahead of it on its own file or either
// neighbouring file, and no own pawn ahead of it either (the front one of a
// doubled pair is the passer).
int ScorePassedPawns(const EvalState& es, const Position& pos, int c, int phase) {
    const int o = otherSide[c];
    // The furthest pawn per file of each side, its rank counted from c's
    // side: an enemy pawn there or further blocks or guards the path.
    int ownFront[8];
    int enemyFront[8];
    for (int f = 0; f < 8; ++f) ownFront[f] = enemyFront[f] = NO_RANK;
    for (int side = WHITE; side <= BLACK; ++side) {
        int* front = side == c ? ownFront : enemyFront;
        for (int i = pos.lastPieceIndex[side]; i >= 1; --i) {
            const int square = pos.pieceSquares[side][i];
            if (pos.squarePiece[square] != PAWN) continue;
            const int f = FileOf(square);
            const int rank = c == WHITE ? RankOf(square) : 7 - RankOf(square);
            if (rank > front[f]) front[f] = rank;
        }
    }

    const int step = c == WHITE ? 8 : -8;
    const int ownKing = pos.pieceSquares[c][0];
    const int enemyKing = pos.pieceSquares[o][0];
    int score = 0;
    for (int i = pos.lastPieceIndex[c]; i >= 1; --i) {
        const int square = pos.pieceSquares[c][i];
        if (pos.squarePiece[square] != PAWN) continue;
        const int f = FileOf(square);
        const int rank = c == WHITE ? RankOf(square) : 7 - RankOf(square);
        if (ownFront[f] > rank || enemyFront[f] > rank) continue;
        if (f > 0 && enemyFront[f - 1] > rank) continue;
        if (f < 7 && enemyFront[f + 1] > rank) continue;

        int middlegame = passedMiddlegame[rank];
        int ending = passedEnding[rank];
        const bool guarded = (es.attackMap[c][square] & ATTACK_PAWN_BIT) != 0;
        const bool beside = (f > 0 && IsOwnPawn(pos, square - 1, c)) || (f < 7 && IsOwnPawn(pos, square + 1, c));
        if (guarded || beside) {
            middlegame += supportedPasser[rank];
            ending += supportedPasser[rank];
        }
        if (rank > KING_DISTANCE_FIRST_RANK) {
            const int front = square + step;
            const int weight = rank - KING_DISTANCE_FIRST_RANK;
            ending += weight * (ENEMY_KING_DISTANCE_WEIGHT * CappedDistance(enemyKing, front) -
                                OWN_KING_DISTANCE_WEIGHT * CappedDistance(ownKing, front));
        }
        score += Taper(phase, middlegame, ending);
    }
    return score;
}
