// Moves as text.
#pragma once

// The four text forms of the last formatted move.
extern char moveText[4][6];

void FormatMove(int from, int to, int flags);
