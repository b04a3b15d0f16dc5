// Message boxes over the main window: MessageBoxA, opened centred on its
// owner (the platform centres it on the screen).
#pragma once

#include <windows.h>

int CentredMessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Warnings asked for while a game is set up (the opening book's, at start-up
// and at a new game) wait until the window shows that game: opened at once,
// they would stand over the clocks and the level of no game yet, or of the
// game before. Only boxes with OK alone wait; they answer OK.
void HoldWarnings();
// Opens the warnings held, in the order they were asked for.
void ShowHeldWarnings();
