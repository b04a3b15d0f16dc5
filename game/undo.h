// Taking moves back from the Game List, and playing them again.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/position.h"

void TakeBackMove(Position& pos, WindowHandle window);

// Plays on pos the next half-move of later's record, which pos must have
// reached (later is the game as it was before moves were taken back): the
// same move by the same side, with the score, depth, time and nodes it was
// played with. Returns 0, pos untouched, when there is none or it does not
// fit pos.
int ReplayTakenBackMove(Position& pos, const Position& later, WindowHandle window);
