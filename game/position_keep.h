// Keeping a position aside while a game is replayed or read on it, and
// putting it back afterwards.
#pragma once

#include "../engine/position/position.h"

// Saves a copy of the position (its Game List and draw counts included).
// Calls nest; only the outermost pair saves and restores.
void KeepPosition(const Position& pos);
// Puts back what the matching KeepPosition saved.
void RestorePosition(Position& pos);
// Forgets what the outermost KeepPosition saved: what was done since stays.
void DropKeptPosition();
