// What one evaluation owns: the attack maps and hanging counts of the node
// being scored, and what the examination of the root prepares for the
// search (the stage's weights, the square tables and what it remembers of
// the game). A search holds one; so does anything else that scores positions.
#pragma once

#include <cstdint>

#include "attackmap.h"

struct StageWeights {
    int gameStage;
    int lateStage;
    int blockedCentrePawn;
    int doubledPawn;
    int backwardOpenFile;
    int backwardBlocked;
    int kingShelterPawn;
    int pawnScaleNormal;
    int pawnScaleNoNeighbours;
    int pawnStageBonus;
    int knightNearPieces;
    int knightOutpost;
    int bishopOutpost;
    int bishopStage;
    int kingZone;
    int rookStage;
    int rookNoOwnPawn;
    int rookNoEnemyPawn;
    int discoveredAttackBonus;
    int pinBonus;
    int kingSafetyScale;
    int kingFileNoOwnPawn;
    int kingFileNoEnemyPawn;
    int castledBonus;
    int kingMovedPenalty;
    int attackedPenalty;
    int hangingPenalty;
    int multipleHangingPenalty;
};

// The seed of the random option's noise.
constexpr uint32_t NOISE_SEED = 0x9E3779B9u;

struct EvalState {
    int attackMap[2][64];
    int hangingCount[2];
    // The side whose pieces are being scored and the maps it reads.
    EvalContext view;
    StageWeights weights;
    int pieceMaterial[2];
    int minorsDeveloped[2];
    int kingsOnOppositeWings;
    int pawnSquareTable[2][64];
    int knightSquareTable[2][64];
    int bishopSquareTable[2][64];
    int kingSquareTable[2][64];
    // The squares next to the enemy king at the root, and what a slider
    // scores for each it reaches.
    Bitboard kingZone[2];
    int kingZoneBonus;
    uint32_t noise = NOISE_SEED;
    // The random option: each score gains noise below this margin (0 for none).
    int randomMargin = 0;
};
