// Play preferences kept in the [Play] section of chess.ini from one run to
// the next.
#pragma once

#include <windows.h>

// The board turns so that the user's side is at the bottom whenever the
// user's colour changes ("Auto &Reverse", on unless switched off).
extern int autoReverse;

// At the window's creation: the front end's own preferences.
void LoadPlayPreferences();
// Once the engine has started (a new game sets the time control): the level,
// the coordinates and the time control, shown at once.
void LoadEnginePlayPreferences(HWND window);
void SavePlayPreferences();
