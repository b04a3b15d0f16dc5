// Saved-game files.
#pragma once

#include "../engine/frontend.h"

void SaveGameFile(WindowHandle window, const char* fileName);
void LoadGameFile(WindowHandle window, const char* fileName);
