// Stepping through the game: the move list's rows, the arrow keys and the
// buttons under the list show an earlier position of it on the board; a
// move made there goes on from it once the user agrees.
#pragma once

#include <windows.h>

// The browsing commands (IDM_BROWSE_*): start, one half-move or one move
// back or forward, the end (the game as it stands), the ply picked in the
// move list.
void BrowseCommand(HWND window, int id);
// A click in the move list: notes the ply under the pointer and shows it.
void OnMoveListPick(HWND window);
// Shows the position after ply half-moves of the game, as a pick in the list does.
void BrowseToPly(HWND window, int ply);
// The turn line while an earlier position is shown.
void BrowseTurnText(wchar_t* text, int size);
// A move of the user's (MSG_USER_MOVE's squares) made on the position shown:
// after a Yes the game is taken back to it and the move is played.
void PlayOnFromShown(HWND window, WPARAM squares);
