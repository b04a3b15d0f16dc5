// The Colors menu's commands. They only change colours and repaint, so they
// may run at any time, also inside a search.
#pragma once

#include <windows.h>

// Colors: one of 300-304, 307 (colour dialog and repaint), 305 defaults.
void CommandChooseColour(HWND window, int command);
void CommandDefaultColours(HWND window);
