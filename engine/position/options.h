// The game's and the window's options: the sides, the game's end, the board
// the other way round, the tone, easy mode, the statistics, the coordinates and
// the time control. What the search plays by is the engine's settings
// (search/settings.h), held by each search context.
#pragma once

#include "../frontend.h"

struct PlayOptions {
    int computerColor;
    int opponentColor;
    int gameOver;
    int reverseBoard;
    int bothSides;
    int easyMode;
    int toneOn;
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
