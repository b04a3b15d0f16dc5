// File "&Resign" and "Offer &Draw": the user ends the game before the board does.
#pragma once

#include <windows.h>

// The computer wins.
void CommandResign(HWND window);
// A draw the rules give is claimed; otherwise the computer accepts or, in
// the turn line, declines.
void CommandOfferDraw(HWND window);
