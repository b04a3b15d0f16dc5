// Moves as text.
#pragma once

#include "position.h"

// The four text forms of the last formatted move.
extern char moveText[4][6];

void FormatMove(const Position& pos, int from, int to, int flags);
