// Saved-game files.
#pragma once

#include "../engine/frontend.h"

void SaveGameFile(WindowHandle window, const char* fileName);
// 1 when the game was loaded; 0 when the file was refused (the game unchanged).
int LoadGameFile(WindowHandle window, const char* fileName);
