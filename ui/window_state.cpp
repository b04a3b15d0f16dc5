/*
 * Gives the handlers' shared state its starting values, with the user to move.
 */
#include "window_state.h"

HINSTANCE programInstance = nullptr;
HWND mainWindow = nullptr;
int userTurn = 1;
int setupMode = 0;
int selectedSquare = -1;
int clickPending = 0;
// Already 1 while mainWindow is still null.
int windowAlive = 1;
HBRUSH backgroundBrush = nullptr;
HMENU savedMenu = nullptr;
int pieceBitmapsLoaded = 0;
