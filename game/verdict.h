// How a game ended off the board: a flag, a resignation or a draw agreed.
// The board's own endings (mate, stalemate, the draw rules) are read from
// the position instead (ending.h); a verdict stands until the game is
// reopened (new game, take-back, a game read or set up).
#pragma once

#include "../engine/position/position.h"

enum class Verdict { NONE, LOST_ON_TIME, DRAWN_ON_TIME, RESIGNED, DRAW_AGREED };

struct GameVerdict {
    Verdict kind;
    int side;  // who ran out of time or resigned
};

extern GameVerdict gameVerdict;

void ClearVerdict();
// Side's clock reached zero: it loses, unless the other side cannot mate.
void GiveTimeVerdict(const Position& pos, int side);

// The turn line's text of the verdict; nullptr for none.
const char* VerdictText(const GameVerdict& verdict);
// The PGN result of the verdict; nullptr for none.
const char* VerdictResult(const GameVerdict& verdict);
// PGN's Termination of the verdict; nullptr when the game ended normally.
const char* VerdictTermination(const GameVerdict& verdict);
