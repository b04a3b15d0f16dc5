// Repetition counting.
#pragma once

#include "../position/position.h"
#include "state.h"

int CountRepetitions(const Position& pos);
// What a drawn line scores for side to move: the contempt, from the computer's side.
int DrawScore(const SearchContext& ctx, int side);
