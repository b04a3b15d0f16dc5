#include "../position/bitboard.h"
#include "../position/board.h"
#include "attackmap.h"
#include "evaluate.h"
#include "examine.h"

// By the number of checking squares the king cannot afford.
constexpr int kingDanger[36] = {0,   -8,  -20, -36, -52, -68, -80, -80, -80, -80, -80, -80,
                                -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80,
                                -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80};

// Files whose pawns shelter a king on each file, -1 ending a shorter list.
constexpr int kingShelterFiles[8][3] = {
    {0, 1, -1}, {1, 0, -1}, {2, 0, 1}, {3, 2, -1}, {4, 5, -1}, {5, 7, 6}, {6, 7, -1}, {7, 6, -1},
};

// The squares from which an enemy piece of the given kinds could give check
// (those of its own pieces left out): an undefended (or doubly attacked) one
// adds to the count, the others cost a little on the spot.
static void TestCheckingSquares(EvalState& es, Bitboard squares, int bits, int& count, int& score) {
    const EvalContext& ctx = es.view;
    for (; squares != 0; squares &= squares - 1) {
        const int u = LowestSquare(squares);
        const int enemy = ctx.enemyAttacks[u];
        if ((enemy & bits) == 0) continue;
        if (ctx.ownAttacks[u] == 0 || (enemy & ATTACK_COUNT_MASK) > 1)
            ++count;
        else
            score -= 3;
    }
}

void ScanKingDanger(EvalState& es, const Position& pos, int square, int& score) {
    const EvalContext& ctx = es.view;
    const int o = square;
    const int scale = es.weights.kingSafetyScale;
    const int* enemyCount = pos.pieceTypeCount[ctx.opposingSide];
    const Bitboard notEnemy = ~pos.sideSquares[ctx.opposingSide];
    const Bitboard occupied = OccupiedSquares(pos);

    int checks = 0;
    if (enemyCount[BISHOP] + enemyCount[QUEEN] > 0)
        TestCheckingSquares(es, DiagonalAttacks(o, occupied) & notEnemy, ATTACK_BISHOP_BIT | ATTACK_QUEEN_BIT, checks,
                            score);
    if (enemyCount[ROOK] + enemyCount[QUEEN] > 0)
        TestCheckingSquares(es, LineAttacks(o, occupied) & notEnemy, ATTACK_ROOK_BIT | ATTACK_QUEEN_BIT, checks, score);
    if (enemyCount[KNIGHT] > 0) TestCheckingSquares(es, KnightSteps(o) & notEnemy, ATTACK_KNIGHT_BIT, checks, score);
    score += scale * kingDanger[checks] / 16;

    int contested = 0;
    for (Bitboard around = KingSteps(o); around != 0; around &= around - 1) {
        const int u = LowestSquare(around);
        const int enemy = ctx.enemyAttacks[u];
        const int own = ctx.ownAttacks[u];
        if (enemy > own) {
            ++contested;
            // A supported queen next to the king that only the king guards.
            if ((enemy & ATTACK_QUEEN_BIT) && enemy > 0x0201 && own < 0x0200) score -= 4 * scale;
        }
    }
    if ((KingSteps(o) & pos.kindSquares[PAWN]) == 0) score -= scale;
    if (contested > 1) score -= scale;
}

int ScoreKing(EvalState& es, const Position& pos, int square, int) {
    const EvalContext& ctx = es.view;
    const StageWeights& w = es.weights;
    const int c = ctx.scoringSide;

    int s = es.kingSquareTable[c][square];
    if (w.kingSafetyScale > 0 && (es.minorsDeveloped[ctx.opposingSide] || w.gameStage > 0))
        ScanKingDanger(es, pos, square, s);

    if (pos.hasCastled[c])
        s += w.castledBonus;
    else if (pos.squareMoveCount[kingHome[c]] != 0)
        s += w.kingMovedPenalty;

    for (int file : kingShelterFiles[FileOf(square)]) {
        if (file < 0) break;
        if (ctx.ownPawnFiles[file] == 0) s += w.kingFileNoOwnPawn;
        if (ctx.enemyPawnFiles[file] == 0) s += w.kingFileNoEnemyPawn;
    }

    const int enemy = ctx.enemyAttacks[square] & ATTACK_CHEAP_MASK;
    const int own = ctx.ownAttacks[square] & ATTACK_CHEAP_MASK;
    if (enemy > 0) {
        if (own == 0 || enemy > 0x0101) {
            s += w.hangingPenalty;
            ++es.hangingCount[c];
        } else {
            s += w.attackedPenalty;
        }
    }
    return s;
}
