// Saved-game files.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/position.h"

void SaveGameFile(Position& pos, WindowHandle window, const char* fileName);
// 1 when the game was loaded; 0 when the file was refused (the game unchanged).
int LoadGameFile(Position& pos, WindowHandle window, const char* fileName);
