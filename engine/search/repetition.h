// Repetition counting.
#pragma once

#include "../position/position.h"

int CountRepetitions(const Position& pos);
