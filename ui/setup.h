// Setting up a position: pieces are carried freely with the mouse until
// "&Done" hands the board to the engine.
#pragma once

#include <windows.h>

// "&Setup Board": replaces the menu bar by the single item "&Done".
void BeginSetup(HWND window);
// "&Done": refuses a position the engine cannot play (with a message box,
// staying in set-up); otherwise ends the set-up and gives the user the turn.
void EndSetup(HWND window);
// Why the board on squarePiece/squareColor cannot be played with opponentColor
// to move, or null when it can. Rebuilds the derived state when the piece
// counts allow it.
const char* SetupProblem();
