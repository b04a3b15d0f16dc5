#include "../position/board.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "evaluate.h"
#include "examine.h"

// By the number of squares reached, squares behind a first piece included.
constexpr int bishopMobility[14] = {-2, 0, 2, 4, 6, 8, 10, 12, 13, 14, 15, 16, 16, 16};
constexpr int rookMobility[15] = {0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 14, 14, 14, 14, 14};

constexpr int NO_SQUARE = -1;

void MarkHangingPiece(const Position& pos, int square, int& score) {
    const int c = evalContext.scoringSide;
    score += weights.hangingPenalty;
    ++hangingCount[c];
    if (HasNoSafeSquare(pos, square)) ++hangingCount[c];
}

void ApplyHangingRule(const Position& pos, int square, int& score, int threshold, int level) {
    const int own = evalContext.ownAttacks[square] & ATTACK_CHEAP_MASK;
    const int enemy = evalContext.enemyAttacks[square] & ATTACK_CHEAP_MASK;
    if (enemy == 0) return;
    if (own == 0 || enemy > threshold)
        MarkHangingPiece(pos, square, score);
    else if (enemy >= level || own < ATTACK_PAWN_BIT)
        score += weights.attackedPenalty;
}

void ScanSliderRays(const Position& pos, int square, int& score, int& mobility) {
    const EvalContext& ctx = evalContext;
    const int o = square;
    const int p = pos.squarePiece[o];
    const int* zone = kingZoneTable[ctx.scoringSide];
    const uint8_t* next = rayNext[p][o];
    const uint8_t* skip = raySkip[p][o];

    mobility = 0;
    int first = NO_SQUARE;
    int u = next[o];
    while (u != o) {
        score += zone[u];
        const int code = pos.squarePiece[u];
        // The last square of a ray is where both chains lead to the next ray.
        const bool rayEnds = next[u] == skip[u];
        if (code == NO_PIECE) {
            ++mobility;
            if (rayEnds) first = NO_SQUARE;
            u = next[u];
        } else if (first == NO_SQUARE) {
            if (code == PAWN || code == KING) {
                u = skip[u];
            } else {
                if (!rayEnds) first = u;
                u = next[u];
            }
        } else {
            if (pos.squareColor[u] == ctx.opposingSide && (code > p || ctx.enemyAttacks[u] == 0)) {
                if (pos.squareColor[first] == ctx.opposingSide) {
                    score += weights.pinBonus;
                    if (ctx.enemyAttacks[first] == 0 || ctx.ownAttacks[first] > attackBits[pos.squarePiece[first]] + 1)
                        ++hangingCount[ctx.opposingSide];
                } else {
                    score += weights.discoveredAttackBonus;
                }
            }
            first = NO_SQUARE;
            u = skip[u];
        }
    }
}

int ScoreKnight(const Position& pos, int square, int) {
    int s = knightSquareTable[evalContext.scoringSide][square];
    ApplyHangingRule(pos, square, s, 0x0801, 0x0800);
    return s;
}

int ScoreBishop(const Position& pos, int square, int) {
    int s = bishopSquareTable[evalContext.scoringSide][square];
    int mobility;
    ScanSliderRays(pos, square, s, mobility);
    s += bishopMobility[mobility];
    ApplyHangingRule(pos, square, s, 0x0801, 0x0800);
    return s;
}

// The later the stage, the more a rook or queen is worth near the enemy king.
static int KingProximity(const Position& pos, int square) {
    const int enemyKing = pos.pieceSquares[evalContext.opposingSide][0];
    return weights.gameStage > 2 ? 14 - taxiDistance[square][enemyKing] : 0;
}

int ScoreRook(const Position& pos, int square, int) {
    const EvalContext& ctx = evalContext;
    const int c = ctx.scoringSide;
    const int f = FileOf(square);
    int s = weights.rookStage;
    int mobility;
    ScanSliderRays(pos, square, s, mobility);
    s += rookMobility[mobility];
    if (ctx.ownPawnFiles[f] == 0) s += weights.rookNoOwnPawn;
    if (ctx.enemyPawnFiles[f] == 0) s += weights.rookNoEnemyPawn;
    if (pos.pawnMaterial[ctx.opposingSide] > 100 && RankOf(square) == seventhRank[c]) s += 10;
    s += KingProximity(pos, square);
    ApplyHangingRule(pos, square, s, 0x0401, 0x0400);
    return s;
}

int ScoreQueen(const Position& pos, int square, int) {
    const int enemyKing = pos.pieceSquares[evalContext.opposingSide][0];
    int s = kingDistance[square][enemyKing] < 3 ? 12 : 0;
    s += KingProximity(pos, square);
    ApplyHangingRule(pos, square, s, 0x0201, 0x0200);
    return s;
}
