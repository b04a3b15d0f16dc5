// The Edit menu's clipboard commands: the position as FEN, the game as PGN,
// and a FEN or PGN text taken from the clipboard.
#pragma once

#include <windows.h>

// "Copy P&osition": the current position as FEN text.
void CommandCopyPosition(HWND window);
// "Copy &Game": the game as PGN text.
void CommandCopyGame(HWND window);
// "&Paste": sets up the position of a FEN text or the first game of a PGN
// text, told apart by their content. A position is checked as "&Done"
// checks a set-up; the user has the turn and the computer waits for the
// user's command. A text that cannot be used is refused with a box and
// changes nothing.
void CommandPaste(HWND window);
