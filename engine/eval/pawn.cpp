/*
 * Scores one pawn of ctx.scoringSide from its square, its neighbours and the attacks on it.
 * ScorePawn sums these and, when no enemy pawn is on the file, adds PassedPawnBonus, which grades
 * how hard the way to promotion is. Both read the attack maps and pawn counts in es.view, which
 * must already describe this position. A hanging pawn also changes es through MarkHangingPiece.
 */
#include "../position/board.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "evaluate.h"
#include "examine.h"

// By file, a to h.
constexpr int isolatedPawn[8] = {-12, -16, -20, -24, -24, -20, -16, -12};

// By the number of enemy pieces attacking the pawn.
constexpr int backwardPawn[16] = {-6, -10, -15, -21, -28, -28, -28, -28, -28, -28, -28, -28, -28, -28, -28, -28};

// By the pawn's rank counted from its own side.
constexpr int passedPawnUnstoppable[8] = {0, 60, 80, 120, 200, 360, 600, 800};
constexpr int passedPawnFree[8] = {0, 30, 40, 60, 100, 180, 300, 800};
constexpr int passedPawnHindered[8] = {0, 15, 25, 35, 50, 90, 140, 800};
constexpr int passedPawnGuardedPath[8] = {0, 5, 10, 15, 20, 30, 140, 800};

// A pawn no enemy pawn stands in front of: worth more the further it is and
// the later the stage, unless the enemy king catches it or its path is held.
static int PassedPawnBonus(EvalState& es, const Position& pos, int square, int enemy, bool enemyToMove) {
    const EvalContext& ctx = es.view;
    const int c = ctx.scoringSide;
    const int r = RankOf(square);
    const int enemyKing = pos.pieceSquares[ctx.opposingSide][0];
    const int kingRank = RankOf(enemyKing);
    const int distance = kingDistance[enemyKing][square];

    bool kingInSquare;
    int step;
    int relativeRank;
    if (c == WHITE) {
        // The king catches the pawn if it is not behind it and is near enough; having the move
        // lets it start one rank further back. For a pawn on rank index 4 that allows a distance
        // of 3, or of 4 with the enemy to move (8 - 3 = 5, exclusive).
        const int rr = enemyToMove ? r - 1 : r;
        kingInSquare = kingRank >= rr && distance < 8 - rr;
        step = 8;
        relativeRank = r;
    } else {
        const int rr = enemyToMove ? r + 1 : r;
        kingInSquare = kingRank <= rr && distance < rr + 1;
        step = -8;
        relativeRank = 7 - r;
    }

    int path = enemy != 0 && enemyToMove ? 1 : 0;
    for (int u = square + step; u >= 0 && u < 64; u += step) {
        // A pawn's guard outranks the other findings, so the walk can end; a piece or a lesser
        // attack only sets 1, since a guarded square may still follow.
        if (ctx.enemyAttacks[u] >= ATTACK_PAWN_BIT) {
            path = 2;
            break;
        }
        if (ctx.enemyAttacks[u] != 0 || pos.squarePiece[u] != NO_PIECE) path = 1;
    }

    const int g = es.weights.gameStage;
    if (path == 2) return g * passedPawnGuardedPath[relativeRank] / 10;
    if (kingInSquare || path == 1) return g * passedPawnHindered[relativeRank] / 10;
    if (es.pieceMaterial[ctx.opposingSide] > 0) return g * passedPawnFree[relativeRank] / 10;
    return passedPawnUnstoppable[relativeRank];
}

int ScorePawn(EvalState& es, const Position& pos, int square, int side) {
    const EvalContext& ctx = es.view;
    const StageWeights& w = es.weights;
    const int c = ctx.scoringSide;
    const int f = FileOf(square);
    const int own = ctx.ownAttacks[square] & ATTACK_CHEAP_MASK;
    const int enemy = ctx.enemyAttacks[square] & ATTACK_CHEAP_MASK;
    const int front = c == WHITE ? square + 8 : square - 8;
    const bool frontOccupied = pos.squarePiece[front] != NO_PIECE;

    int s = es.pawnSquareTable[c][square];

    if ((f == 3 || f == 4) && RankOf(square) == (c == WHITE ? 1 : 6) && frontOccupied) s += w.blockedCentrePawn;

    const bool neighbours = (f > 0 && ctx.ownPawnFiles[f - 1] > 0) || (f < 7 && ctx.ownPawnFiles[f + 1] > 0);
    // An isolated pawn gets no doubled penalty, but as no own pawn can guard it or the square
    // ahead, the backward one below is added: on the d-file with no attackers, -24 - 6 = -30.
    if (!neighbours)
        s += isolatedPawn[f];
    else if (ctx.ownPawnFiles[f] > 1)
        s += w.doubledPawn;

    if (own < ATTACK_PAWN_BIT && ctx.ownAttacks[front] < ATTACK_PAWN_BIT) {
        // Sixteen attackers are possible in principle; the table stops at 15.
        const int attackers = enemy & ATTACK_COUNT_MASK;
        s += backwardPawn[attackers < 15 ? attackers : 15];
        if (ctx.enemyPawnFiles[f] == 0) s += w.backwardOpenFile;
        if (frontOccupied) s += w.backwardBlocked;
    }

    // Only this file is tested; enemy pawns on neighbouring files count through the path squares
    // they guard.
    if (ctx.enemyPawnFiles[f] == 0) s += PassedPawnBonus(es, pos, square, enemy, side == ctx.opposingSide);

    if (enemy > 0) {
        if (own == 0 || enemy > ATTACK_PAWN_BIT + 1)
            MarkHangingPiece(es, pos, square, s);
        else if (enemy > own)
            s += w.attackedPenalty;
    }
    return s;
}
