/*
 * Turns the root position into tables that the scorers can read by square. PrepareEvaluation first
 * builds both attack maps, then settles the game stage and its weights, then updates two
 * remembered facts about development and king wings, and last fills the pawn, knight, bishop and
 * king tables. The order matters: the weights feed the king-wing test and the tables, and the
 * attack maps feed the safe squares and pawn goals. Results are left in EvalState, where the stage
 * and the remembered facts last from one call to the next until ResetEvaluationState clears them.
 */
#include "examine.h"

#include <cassert>

#include "../position/bitboard.h"
#include "../position/board.h"
#include "../position/check.h"
#include "../position/tables.h"
#include "attackmap.h"

// Rank 1 first, files a-h; read from White's side.
constexpr int kingShelterBase[64] = {
    0,   0,   -4,  -10, -10, -4,  0,   0,   -4,  -4,  -8,  -12, -12, -8,  -4,  -4,  -12, -16, -20, -20, -20, -20,
    -16, -12, -16, -20, -24, -24, -24, -24, -20, -16, -16, -20, -24, -24, -24, -24, -20, -16, -12, -16, -20, -20,
    -20, -20, -16, -12, -4,  -4,  -8,  -12, -12, -8,  -4,  -4,  0,   0,   -4,  -10, -10, -4,  0,   0,
};

// The extern declaration in examine.h, included above, gives this table external linkage;
// constexpr alone would keep it local to this file.
constexpr int kingCentralBase[64] = {
    0,  6,  12, 18, 18, 12, 6,  0,  6,  12, 18, 24, 24, 18, 12, 6,  12, 18, 24, 30, 30, 24,
    18, 12, 18, 24, 30, 36, 36, 30, 24, 18, 18, 24, 30, 36, 36, 30, 24, 18, 12, 18, 24, 30,
    30, 24, 18, 12, 6,  12, 18, 24, 24, 18, 12, 6,  0,  6,  12, 18, 18, 12, 6,  0,
};

// Reads the same from either end of the board, so both colours use it without mirroring; a
// lopsided edit would favour one side.
constexpr int knightBase[64] = {
    0,  4,  8,  10, 10, 8,  4,  0,  4,  8,  16, 20, 20, 16, 8,  4,  8,  16, 24, 28, 28, 24,
    16, 8,  10, 20, 28, 32, 32, 28, 20, 10, 10, 20, 28, 32, 32, 28, 20, 10, 8,  16, 24, 28,
    28, 24, 16, 8,  4,  8,  16, 20, 20, 16, 8,  4,  0,  4,  8,  10, 10, 8,  4,  0,
};

constexpr int bishopBase[64] = {
    14, 14, 14, 14, 14, 14, 14, 14, 14, 22, 18, 18, 18, 18, 22, 14, 14, 18, 22, 22, 22, 22,
    18, 14, 14, 18, 22, 22, 22, 22, 18, 14, 14, 18, 22, 22, 22, 22, 18, 14, 14, 18, 22, 22,
    22, 22, 18, 14, 14, 22, 18, 18, 18, 18, 22, 14, 14, 14, 14, 14, 14, 14, 14, 14,
};

// White's view; Black reads it at the mirrored square.
constexpr int pawnBase[64] = {
    0,  0,  0,  0,  0,  0,  0,  0,  4,  4,  4,  0,  0,  4,  4,  4,  6,  8, 2,  10, 10, 2,
    8,  6,  6,  8,  12, 16, 16, 12, 8,  6,  8,  12, 16, 24, 24, 16, 12, 8, 12, 16, 24, 32,
    32, 24, 16, 12, 12, 16, 24, 32, 32, 24, 16, 12, 0,  0,  0,  0,  0,  0, 0,  0,
};

void RefreshStageWeights(EvalState& es, const Position& pos) {
    // Leaves only queens, rooks, bishops and knights, because pos.material counts the king and
    // pawns too.
    for (int c = WHITE; c <= BLACK; ++c) es.pieceMaterial[c] = pos.material[c] - pos.pawnMaterial[c] - pieceValue[KING];

    const int total = es.pieceMaterial[WHITE] + es.pieceMaterial[BLACK];
    // Runs from 0 with full armies to 10 with few pieces, and both limits meet the formula: 6600
    // gives 0 and 1400 gives 5200 / 520 = 10. A total of 4000 gives stage 5, while lateStage,
    // which starts only at 3600, is still 0.
    const int stage = total > 6600 ? 0 : total < 1400 ? 10 : (6600 - total) / 520;
    // It follows the material within a stage, so it is worked out every time.
    es.weights.lateStage = total > 3600 ? 0 : total < 1400 ? 10 : (3600 - total) / 220;
    // Everything below depends on the stage alone, so an unchanged stage keeps its weights. A
    // weight that follows anything else must be set above this return.
    if (stage == es.weights.gameStage) return;

    StageWeights& w = es.weights;
    w.gameStage = stage;
    w.blockedCentrePawn = -15;
    w.doubledPawn = -14;
    w.backwardOpenFile = -4;
    w.backwardBlocked = -4;
    w.kingShelterPawn = 10 - stage;
    w.pawnScaleNormal = 10;
    w.pawnScaleNoNeighbours = 7;
    w.pawnStageBonus = stage;
    w.knightNearPieces = (stage + 2) / 3;
    w.knightOutpost = (stage + 6) / 2;
    w.bishopOutpost = (stage + 6) / 2;
    w.bishopStage = 2 * stage;
    w.kingZone = (10 - stage) / 2;
    w.rookStage = 6 * stage;
    w.rookNoOwnPawn = 10;
    w.rookNoEnemyPawn = 4;
    w.discoveredAttackBonus = 8;
    w.pinBonus = 10;
    // Falls from 16 at stage 0 to 2 at stage 7, then 0, at which ScoreKing skips the danger scan
    // altogether.
    w.kingSafetyScale = stage < 8 ? 16 - 2 * stage : 0;
    w.kingFileNoOwnPawn = (3 * stage - 30) / 2;
    w.kingFileNoEnemyPawn = w.kingFileNoOwnPawn / 2;
    w.castledBonus = 10 - stage;
    // Fades quickly: -40 at stage 0, -20 at stage 1 and -3 at stage 10. Adding one also avoids
    // dividing by zero.
    w.kingMovedPenalty = -40 / (stage + 1);
    w.attackedPenalty = -6;
    w.hangingPenalty = -8;
    w.multipleHangingPenalty = -12;
}

void ResetEvaluationState(EvalState& es) {
    // No material total yields -1, so the next RefreshStageWeights cannot return early and fills
    // in every weight.
    es.weights.gameStage = -1;
    es.weights.lateStage = -1;
    for (int c = WHITE; c <= BLACK; ++c) es.minorsDeveloped[c] = 0;
    es.kingsOnOppositeWings = 0;
}

// Needs a stage from 0 to 10, so RefreshStageWeights must have run since a reset. At stage 5,
// values of -10 and 18 blend to (-50 + 90) / 10 = 4.
void BlendSquareTables(const EvalState& es, const int* opening, const int* ending, int* result) {
    const int g = es.weights.gameStage;
    for (int s = 0; s < 64; ++s) result[s] = ((10 - g) * opening[s] + g * ending[s]) / 10;
}

// The flag is set once none of a side's four home squares holds its original kind of minor piece,
// whether those moved or were captured. It then stays set, even if a piece returns home.
static void NoteDevelopment(EvalState& es, const Position& pos) {
    static constexpr int minorHomes[2][4] = {{1, 2, 5, 6}, {57, 58, 61, 62}};
    static constexpr int minorCodes[4] = {KNIGHT, BISHOP, BISHOP, KNIGHT};
    for (int c = WHITE; c <= BLACK; ++c) {
        if (es.minorsDeveloped[c]) continue;
        int atHome = 0;
        for (int i = 0; i < 4; ++i) atHome |= pos.squarePiece[minorHomes[c][i]] == minorCodes[i];
        if (!atHome) es.minorsDeveloped[c] = 1;
    }
}

static void NoteKingWings(EvalState& es, const Position& pos) {
    // Once set, the flag outlives both later king moves and the stage limit. Kings on the d and e
    // files belong to neither wing.
    if (es.kingsOnOppositeWings || es.weights.gameStage >= 5) return;
    const int whiteFile = FileOf(pos.pieceSquares[WHITE][0]);
    const int blackFile = FileOf(pos.pieceSquares[BLACK][0]);
    if ((whiteFile <= 2 && blackFile >= 5) || (whiteFile >= 5 && blackFile <= 2)) es.kingsOnOppositeWings = 1;
}

static bool HasNeighbourPawn(const Position& pos, int side, int file) {
    return (file > 0 && pos.pawnsOnFile[side][file - 1] > 0) || (file < 7 && pos.pawnsOnFile[side][file + 1] > 0);
}

// Where a pawn draws the kings: its target two squares ahead (one from the
// seventh rank), weighted five times when nothing stands in or covers its path.
struct PawnGoal {
    int target;
    int weight;
};

static int CollectPawnGoals(EvalState& es, const Position& pos, PawnGoal* goals) {
    int count = 0;
    for (int c = WHITE; c <= BLACK; ++c) {
        const int step = c == WHITE ? 8 : -8;
        const int* enemy = es.attackMap[otherSide[c]];
        // Index 0 holds the king, so the walk stops at 1.
        for (int i = pos.lastPieceIndex[c]; i >= 1; --i) {
            const int p = pos.pieceSquares[c][i];
            if (pos.squarePiece[p] != PAWN) continue;
            bool free = true;
            for (int u = p + step; u >= 0 && u < 64; u += step) {
                // A map value above ATTACK_PAWN_BIT means a pawn covers the square. Pawns of
                // either colour block the path, but pieces do not.
                if (enemy[u] > ATTACK_PAWN_BIT || pos.squarePiece[u] == PAWN) {
                    free = false;
                    break;
                }
            }
            // Two steps from the seventh rank would leave the board: a white pawn on 52 aims at
            // 60, not 68.
            goals[count].target = RankOf(p) == seventhRank[c] ? p + step : p + 2 * step;
            goals[count].weight = free ? 5 : 1;
            ++count;
        }
    }
    return count;
}

void PrepareEvaluation(EvalState& es, const Position& pos) {
    // A pawn on its last rank would get a target outside the board, and taxiDistance would be read
    // out of bounds.
    assert(NoPawnOnAnEndRank(pos));
    BuildAttackMap(pos, WHITE, es.attackMap[WHITE]);
    BuildAttackMap(pos, BLACK, es.attackMap[BLACK]);
    RefreshStageWeights(es, pos);
    NoteDevelopment(es, pos);
    NoteKingWings(es, pos);

    const StageWeights& w = es.weights;
    for (int c = WHITE; c <= BLACK; ++c) {
        for (int s = 0; s < 64; ++s) {
            // The base values are copied afresh on each call because the loop below adds to them;
            // otherwise bonuses would pile up from root to root.
            es.knightSquareTable[c][s] = knightBase[s];
            es.bishopSquareTable[c][s] = bishopBase[s];
        }
        BlendSquareTables(es, kingShelterBase, kingCentralBase, es.kingSquareTable[c]);
    }

    // A square is safe for a side when no enemy pawn covers it or any square
    // ahead of it on its file, since no enemy pawn can ever attack it then.
    bool whiteSafe[64];
    bool blackSafe[64];
    for (int f = 0; f < 8; ++f) {
        bool safe = true;
        // Walks from the far rank back towards White, so one covered square spoils all those
        // behind it. A black pawn on d6 covers c5, making c5 down to c1 unsafe.
        for (int s = 56 + f; s >= 0; s -= 8) {
            safe = safe && es.attackMap[BLACK][s] <= ATTACK_PAWN_BIT;
            whiteSafe[s] = safe;
        }
        safe = true;
        for (int s = f; s < 64; s += 8) {
            safe = safe && es.attackMap[WHITE][s] <= ATTACK_PAWN_BIT;
            blackSafe[s] = safe;
        }
    }

    PawnGoal goals[32];
    const int goalCount = CollectPawnGoals(es, pos, goals);

    const int whiteKing = pos.pieceSquares[WHITE][0];
    const int blackKing = pos.pieceSquares[BLACK][0];
    const int kings[2] = {whiteKing, blackKing};
    const bool kingHasMoved[2] = {pos.squareMoveCount[kingHome[WHITE]] != 0, pos.squareMoveCount[kingHome[BLACK]] != 0};

    // Each side's zone surrounds the enemy king, not its own.
    for (int c = WHITE; c <= BLACK; ++c) es.kingZone[c] = KingSteps(kings[otherSide[c]]);
    es.kingZoneBonus = w.kingZone;

    for (int s = 0; s < 64; ++s) {
        const int f = FileOf(s);
        const int r = RankOf(s);
        const bool safe[2] = {whiteSafe[s], blackSafe[s]};

        for (int c = WHITE; c <= BLACK; ++c) {
            const int enemy = otherSide[c];
            const int king = kings[c];

            const int scale = HasNeighbourPawn(pos, c, f) ? w.pawnScaleNormal : w.pawnScaleNoNeighbours;
            // 63 - s turns the board half round, swapping files as well as ranks, which equals a
            // mirror only while each row of pawnBase is symmetrical. Without a neighbour, a base
            // of 16 becomes 7 * 16 / 10 = 11.
            int pawn = scale * pawnBase[c == WHITE ? s : 63 - s] / 10 + w.pawnStageBonus;
            if (kingHasMoved[c]) {
                if (f != 3 && f != 4 && kingDistance[s][king] < 3) pawn += w.kingShelterPawn;
            } else if ((c == WHITE ? r < 3 : r > 4) && (f <= 1 || f >= 6)) {
                // Before the king moves, either wing may become its shelter, so the wing pawns on
                // both sides earn half the bonus.
                pawn += w.kingShelterPawn / 2;
            }
            if (es.kingsOnOppositeWings) {
                const int kingFile = FileOf(king);
                // Applies to pawns on the wing away from their own king. The penalty shrinks with
                // each advance, from -18 on a pawn's starting rank to -3 one step from promotion,
                // so pushing them gains score.
                if ((kingFile < 4 && f > 4) || (kingFile > 3 && f < 3)) pawn += c == WHITE ? 3 * r - 21 : -3 * r;
            }
            es.pawnSquareTable[c][s] = pawn;

            int knight = (5 - kingDistance[s][blackKing]) + (5 - kingDistance[s][whiteKing]);
            // Runs down to index 0, so the enemy king counts among the nearby pieces.
            for (int i = pos.lastPieceIndex[enemy]; i >= 0; --i)
                if (kingDistance[s][pos.pieceSquares[enemy][i]] <= 2) knight += w.knightNearPieces;
            int bishop = w.bishopStage;
            if (safe[c]) {
                knight += w.knightOutpost;
                bishop += w.bishopOutpost;
            }
            if (pos.pieceTypeCount[c][BISHOP] == 2) bishop += 8;
            if (pos.pieceTypeCount[c][KNIGHT] == 2) knight += 5;
            es.knightSquareTable[c][s] += knight;
            es.bishopSquareTable[c][s] += bishop;
        }

        int pull = 0;
        for (int i = 0; i < goalCount; ++i) pull += goals[i].weight * taxiDistance[s][goals[i].target];
        if (pull != 0) {
            // Both kings lose the same amount on a square, since each wants to be near the pawns'
            // goals. With lateStage 5, one free pawn whose target is 3 away costs 15 * 5 / 10 = 7.
            const int d = pull * w.lateStage / 10;
            es.kingSquareTable[WHITE][s] -= d;
            es.kingSquareTable[BLACK][s] -= d;
        }
    }
}
