// The list of a PGN file's games (number, White, Black, Result, Date,
// Event) that the user picks the one to open from.
#pragma once

#include <vector>

#include "engine/frontend.h"
#include "game/pgn_games.h"

// The index of the game picked, or -1 when the user cancels.
int PickPgnGame(WindowHandle window, const std::vector<PgnGameTags>& games);
