// The examination of the root position: game stage, es.weights, square tables.
#pragma once

#include "../position/position.h"
#include "eval_state.h"

extern const int kingShelterBase[64];
extern const int kingCentralBase[64];
extern const int knightBase[64];
extern const int bishopBase[64];
extern const int pawnBase[64];

void RefreshStageWeights(EvalState& es, const Position& pos);
void PrepareEvaluation(EvalState& es, const Position& pos);
// What the examination keeps from one root to the next (developed minors,
// kings on opposite wings, the stage): forgotten whenever a game starts from
// a new position, so that a position scores the same whatever came before.
void ResetEvaluationState(EvalState& es);
void BlendSquareTables(const EvalState& es, const int* opening, const int* ending, int* result);
