// Keeping the engine's position aside while a game is replayed or read on
// the engine's own board, and putting it back afterwards.
#pragma once

#include "../engine/position/position.h"

// Saves the position, its derived state, the Game List, the Tree and the
// repetition counts. Calls nest; only the outermost pair saves and restores.
void KeepPosition(const Position& pos);
// Puts back what the matching KeepPosition saved.
void RestorePosition(Position& pos);
// Forgets what the outermost KeepPosition saved: what was done since stays.
void DropKeptPosition();
