// The examination of the root position: game stage, weights, square tables.
#pragma once

#include "../position/position.h"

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
extern StageWeights weights;

extern int pieceMaterial[2];
extern int minorsDeveloped[2];
extern int kingsOnOppositeWings;

extern int pawnSquareTable[2][64];
extern int knightSquareTable[2][64];
extern int bishopSquareTable[2][64];
extern int kingSquareTable[2][64];
extern int kingZoneTable[2][64];

extern const int kingShelterBase[64];
extern const int kingCentralBase[64];
extern const int knightBase[64];
extern const int bishopBase[64];
extern const int pawnBase[64];

void RefreshStageWeights(const Position& pos);
void PrepareEvaluation(const Position& pos);
// What the examination keeps from one root to the next (developed minors,
// kings on opposite wings, the stage): forgotten whenever a game starts from
// a new position, so that a position scores the same whatever came before.
void ResetEvaluationState();
void BlendSquareTables(const int* opening, const int* ending, int* result);
