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
    // A clock runs: tcMoves is not 1.
    int tcOn;
    // Moves per period; 1 gives each move tcSeconds, 0 the whole game.
    int tcMoves;
    int tcSeconds;
    // Added to a side's clock after each of its moves.
    int tcIncrement;
    int operatorTime;
    int fixedMoveTime;
};

extern PlayOptions options;

// Fills the hash keys of every piece on every square, the same each time.
void FillPieceSquareKeys();
