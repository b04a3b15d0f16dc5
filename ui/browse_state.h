// The earlier position of the game the board shows while the user steps
// through it, read by the views; the game itself stays where it is.
#pragma once

#include "engine/position/position.h"

// The half-moves of the game's record the shown position has behind it; -1
// while the board shows the game as it stands.
extern int browsedPly;
// The position shown while browsedPly >= 0: a copy taken from the record.
extern Position browsedPosition;
