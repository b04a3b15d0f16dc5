// The keyboard shortcuts of the menu commands: one accelerator table, loaded
// once, translated by the main message loop and by the search's pump.
#pragma once

#include <windows.h>

void LoadShortcuts(HINSTANCE instance);
// Turns a shortcut key for the main window into its menu command; 1 when the
// message was one (it must then not be dispatched). A key the main window
// answers itself is addressed to it, whichever of its children has the focus.
int TranslateShortcut(MSG& message);
