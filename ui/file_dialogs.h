// The file-name dialogs: the common Open and Save As dialogs of Windows,
// starting in the folder last used (kept in chess.ini).
#pragma once

#include <windows.h>

#include <string>

// The formats a game is written in.
enum class GameFormat { Pgn, SavedGame };

// Each returns 1 when the user chose a file, with its full path in UTF-8;
// 0 for Cancel.
// A game file to read: chess games (*.pgn) are listed first.
int AskOpenGameName(HWND window, std::string& path);
// A game file to write: the type chosen decides the format and the extension
// a name without it gets; under "All files (*.*)" the name decides.
int AskSaveGameName(HWND window, std::string& path, GameFormat& format);
// The game listing's file.
int AskListingName(HWND window, std::string& path);
