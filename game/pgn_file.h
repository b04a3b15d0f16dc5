// PGN files: the game saved as PGN, and a game of a PGN file loaded.
#pragma once

#include <vector>

#include "../engine/frontend.h"
#include "../engine/position/position.h"
#include "pgn_games.h"

// Writes the game; "Not saved" in a box when the file cannot be written.
void SavePgnFile(Position& pos, WindowHandle window, const char* fileName);
// Chooses one of a file's several games: its index, or -1 for none. Without
// one (nullptr), the first game is read.
using PgnGamePicker = int (*)(WindowHandle window, const std::vector<PgnGameTags>& games);

// Replaces the game by one of the file's games (the one pickGame chooses
// when there are several) and repaints the board; returns 1. When the file
// cannot be read as a game, a box names the move and the reason, the game
// stays as it was, and 0 is returned; also 0, silently, when none is picked.
int LoadPgnFile(Position& pos, WindowHandle window, const char* fileName, PgnGamePicker pickGame);

// Whether a file name ends in ".pgn", in any case.
int IsPgnFileName(const char* fileName);
