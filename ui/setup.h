// Setting up a position: pieces are carried freely with the mouse, and a
// right click changes what stands on a square, until "&Done" hands the board
// to the engine or "&Cancel" (or Escape) puts the game back as it was.
#pragma once

#include <windows.h>

// "&Setup Board": keeps the game aside and replaces the menu bar by "&Done"
// and "&Cancel".
void BeginSetup(HWND window);
// "&Done": refuses a position the engine cannot play (with a message box,
// staying in set-up); otherwise ends the set-up and gives the user the turn.
void EndSetup(HWND window);
// "&Cancel": the position, sides, clocks and Game List as they were before
// "&Setup Board"; the game goes on from there.
void CancelSetup(HWND window);
// A right click at client point (x, y): the square's piece becomes the next
// of empty, white king, queen, rook, bishop, knight, pawn, black king ...
// pawn, and empty again.
void CyclePieceAt(HWND window, int x, int y);
// Why the board on squarePiece/squareColor cannot be played with opponentColor
// to move, or null when it can. Rebuilds the derived state when the piece
// counts allow it.
const char* SetupProblem();
