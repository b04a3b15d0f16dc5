// The menu commands: a table from command number to its action.
#pragma once

#include <windows.h>

// WM_COMMAND. A command that replaces the position or starts a search is held
// back while a turn is in progress (the search stops) and carried out when
// the turn passes; any other command runs at once. Unknown numbers are ignored.
void OnCommand(HWND window, int id);
// Carries a command out now.
void RunCommand(HWND window, int id);
