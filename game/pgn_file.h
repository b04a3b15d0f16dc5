// PGN files: the game saved as PGN, and the first game of a PGN file loaded.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/position.h"

// Writes the game; "Not saved" in a box when the file cannot be written.
void SavePgnFile(Position& pos, WindowHandle window, const char* fileName);
// Replaces the game by the file's first game and repaints the board; returns
// 1. When the file cannot be read as a game, a box names the move and the
// reason, the game stays as it was, and 0 is returned.
int LoadPgnFile(Position& pos, WindowHandle window, const char* fileName);

// Whether a file name ends in ".pgn", in any case.
int IsPgnFileName(const char* fileName);
