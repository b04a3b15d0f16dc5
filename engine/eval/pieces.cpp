/*
 * Scores a knight, bishop, rook or queen of the scoring side. Each scorer starts from a base
 * value, adds what suits its kind and ends with ApplyHangingRule, which weighs attackers against
 * defenders. Bishops and rooks first go through ScanSliderRays for mobility, king-zone pressure,
 * pins and discovered attacks. The attack maps in es.view must be complete beforehand, and
 * es.hangingCount gathers results for both sides across calls.
 */
#include "../position/bitboard.h"
#include "../position/board.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "evaluate.h"
#include "examine.h"

// By the number of squares reached, squares behind a first piece included.
constexpr int bishopMobility[14] = {-2, 0, 2, 4, 6, 8, 10, 12, 13, 14, 15, 16, 16, 16};
constexpr int rookMobility[15] = {0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 14, 14, 14, 14, 14};

void MarkHangingPiece(EvalState& es, const Position& pos, int square, int& score) {
    const int c = es.view.scoringSide;
    score += es.weights.hangingPenalty;
    ++es.hangingCount[c];
    // A piece with no safe square is counted a second time, so hangingCount is a weight rather
    // than a number of pieces.
    if (HasNoSafeSquare(es.view, pos, square)) ++es.hangingCount[c];
}

void ApplyHangingRule(EvalState& es, const Position& pos, int square, int& score, int threshold, int level) {
    const int own = es.view.ownAttacks[square] & ATTACK_CHEAP_MASK;
    const int enemy = es.view.enemyAttacks[square] & ATTACK_CHEAP_MASK;
    if (enemy == 0) return;
    // With threshold 0x0801 and level 0x0800, an enemy value of 0x0801 on a guarded piece does not
    // pass the threshold but reaches the level, so it costs attackedPenalty; 0x0802 marks the
    // piece as hanging.
    if (own == 0 || enemy > threshold)
        MarkHangingPiece(es, pos, square, score);
    else if (enemy >= level || own < ATTACK_PAWN_BIT)
        score += es.weights.attackedPenalty;
}

static Bitboard SliderAttacks(int code, int square, Bitboard occupied) {
    return code == BISHOP ? DiagonalAttacks(square, occupied) : LineAttacks(square, occupied);
}

void ScanSliderRays(EvalState& es, const Position& pos, int square, int& score, int& mobility) {
    const EvalContext& ctx = es.view;
    const int p = pos.squarePiece[square];
    const Bitboard occupied = OccupiedSquares(pos);
    const Bitboard firstPieces = SliderAttacks(p, square, occupied) & occupied;
    // The rays go on past a first piece up to the next one, except past a
    // pawn or a king.
    const Bitboard screens = firstPieces & ~(pos.kindSquares[PAWN] | pos.kindSquares[KING]);
    // Every screen is an occupied square, so the exclusive or removes it. For a rook on a1, a
    // knight on a4 and a queen on a7, the ray now runs on to a7 and mobility counts a2, a3, a5 and
    // a6 on that file.
    const Bitboard reached = SliderAttacks(p, square, occupied ^ screens);

    mobility = CountSquares(reached & ~occupied);
    // Seldom any: the count is worth skipping.
    const Bitboard zone = reached & es.kingZone[ctx.scoringSide];
    if (zone != 0) score += es.kingZoneBonus * CountSquares(zone);
    for (Bitboard behind = reached & occupied & ~firstPieces; behind != 0; behind &= behind - 1) {
        const int u = LowestSquare(behind);
        // A target behind a screen counts if it is worth more than the slider or is undefended:
        // for a bishop, a defended rook qualifies but a defended knight does not.
        if (pos.squareColor[u] != ctx.opposingSide || (pos.squarePiece[u] <= p && ctx.enemyAttacks[u] != 0)) continue;
        // Of the screens only the one between reaches back along the ray:
        // the piece's other lines run parallel to the target's.
        const int first = LowestSquare(SliderAttacks(p, u, occupied) & screens);
        if (pos.squareColor[first] == ctx.opposingSide) {
            score += es.weights.pinBonus;
            // A pinned piece counts as hanging for the opponent when nothing defends it, or when
            // the attack on it exceeds its own kind's bits plus one.
            if (ctx.enemyAttacks[first] == 0 || ctx.ownAttacks[first] > attackBits[pos.squarePiece[first]] + 1)
                ++es.hangingCount[ctx.opposingSide];
        } else {
            score += es.weights.discoveredAttackBonus;
        }
    }
}

int ScoreKnight(EvalState& es, const Position& pos, int square, int) {
    int s = es.knightSquareTable[es.view.scoringSide][square];
    ApplyHangingRule(es, pos, square, s, 0x0801, 0x0800);
    return s;
}

int ScoreBishop(EvalState& es, const Position& pos, int square, int) {
    int s = es.bishopSquareTable[es.view.scoringSide][square];
    int mobility;
    ScanSliderRays(es, pos, square, s, mobility);
    s += bishopMobility[mobility];
    ApplyHangingRule(es, pos, square, s, 0x0801, 0x0800);
    return s;
}

// The later the stage, the more a rook or queen is worth near the enemy king.
static int KingProximity(EvalState& es, const Position& pos, int square) {
    const int enemyKing = pos.pieceSquares[es.view.opposingSide][0];
    return es.weights.gameStage > 2 ? 14 - taxiDistance[square][enemyKing] : 0;
}

int ScoreRook(EvalState& es, const Position& pos, int square, int) {
    const EvalContext& ctx = es.view;
    const int c = ctx.scoringSide;
    const int f = FileOf(square);
    int s = es.weights.rookStage;
    int mobility;
    // Has to come before the table look-up, because it is what sets mobility.
    ScanSliderRays(es, pos, square, s, mobility);
    s += rookMobility[mobility];
    if (ctx.ownPawnFiles[f] == 0) s += es.weights.rookNoOwnPawn;
    if (ctx.enemyPawnFiles[f] == 0) s += es.weights.rookNoEnemyPawn;
    if (pos.pawnMaterial[ctx.opposingSide] > 100 && RankOf(square) == seventhRank[c]) s += 10;
    s += KingProximity(es, pos, square);
    ApplyHangingRule(es, pos, square, s, 0x0401, 0x0400);
    return s;
}

int ScoreQueen(EvalState& es, const Position& pos, int square, int) {
    const int enemyKing = pos.pieceSquares[es.view.opposingSide][0];
    // This adds to KingProximity: two squares from the king along a file at stage 3, the queen
    // gets 12 + (14 - 2) = 24.
    int s = kingDistance[square][enemyKing] < 3 ? 12 : 0;
    s += KingProximity(es, pos, square);
    ApplyHangingRule(es, pos, square, s, 0x0201, 0x0200);
    return s;
}
