// The menu commands served by the dialogs: files, colours, number options,
// time limits, the statistics window and the About box. Each takes the main
// window.
//
// CommandOpenGame replaces the position, and CommandSaveGame and
// CommandListGame read it: the command table must not run them nested inside
// the computer's own search, whose board and Game List hold the line being
// searched (stop and defer them first). The others only change options the
// search reads between iterations, or repaint.
#pragma once

#include <windows.h>

// File: "&Open ...", "&Save ...", "&List ...", "A&bout Chess ...". A name
// ending in ".pgn" opens or saves a PGN game.
void CommandOpenGame(HWND window);
void CommandSaveGame(HWND window);
void CommandListGame(HWND window);
void CommandAbout(HWND window);

// Colors: one of 300-304, 307 (colour dialog and repaint), 305 defaults.
void CommandChooseColour(HWND window, int command);
void CommandDefaultColours(HWND window);

// Options/Skill number entries: 1035 A window, 1036 B window, 1037 contempt,
// 1051 depth. The typed number is clamped to the range the search can use.
void CommandAskOption(HWND window, int command);

// Skill "&Time ...": the dialog, then tcOn and ResetTimeControl.
void CommandTimeLimits(HWND window);

// Options "&Search Stats": opens or closes the statistics window.
void CommandSearchStats(HWND window);
