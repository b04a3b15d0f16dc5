// The positions a game went through, taken from its record: a copy of the
// game's position with its later moves taken back, the game itself untouched.
#pragma once

#include "../engine/position/position.h"

// Sets shown to the position after the first ply half-moves of game's
// record (0: the position it started from), with that part of the Game List
// and its draw counts. Returns 0, shown left as it was, when ply is out of
// range or the record does not fit the board.
int PositionAfterPly(const Position& game, int ply, Position& shown);
