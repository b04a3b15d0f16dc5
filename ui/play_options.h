// The play options kept in chess.ini from one run to the next ([Play]).
#pragma once

#include <windows.h>

// After the engine has started: takes the values read and shows them.
void LoadPlayOptions(HWND window);
void SavePlayOptions();
