// Moves as text.
#pragma once

#include "position.h"

// A move in coordinates, with the promotion's letter: "e2e4", "e7e8q".
struct FormattedMove {
    char text[6];
};

// The text of the move from one square to another; empty when they are the
// same. A promotion has its letter while the pawn is still on its square.
FormattedMove FormatMove(const Position& pos, int from, int to, int flags);
