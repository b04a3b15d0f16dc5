// The play options and the start of a new game.
#pragma once

#include "../frontend.h"

struct PlayOptions {
    int computerColor;
    int opponentColor;
    int gameOver;
    int reverseBoard;
    int bothSides;
    int hashOn;
    int easyMode;
    int toneOn;
    int randomMargin;
    int aWindow;
    int bWindow;
    int evalWindow;
    int maxSearchDepth;
    int contempt;
    int recaptureExtension;
    int probeLimit;
    int statsShown;
    int coordinatesOn;
    int tcOn;
    int tcMoves;
    int tcMinutes;
    int operatorTime;
    int fixedMoveTime;
};

extern PlayOptions options;

// Fills the hash keys of every piece on every square, the same each time.
void FillPieceSquareKeys();
