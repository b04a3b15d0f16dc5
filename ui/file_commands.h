// The File menu's commands on games: opening, saving and listing. Each
// takes the main window.
//
// CommandOpenGame replaces the position, and CommandSaveGame and
// CommandListGame read it: the command table must not run them nested inside
// the computer's own search, whose board and Game List hold the line being
// searched (stop and defer them first).
#pragma once

#include <windows.h>

// File: "&Open ...", "&Save ...", "&List ...". A name ending in ".pgn"
// opens or saves a PGN game.
void CommandOpenGame(HWND window);
void CommandSaveGame(HWND window);
void CommandListGame(HWND window);
// The game file (UTF-8 path) named on the command line, as "Open with Chess"
// gives it, opened before the first turn.
void OpenGameOnStart(HWND window, const char* path);
