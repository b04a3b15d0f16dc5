/*
 * Defines the constant tables that the engine indexes by colour, piece code or square, and the
 * gamePosition object. board.h has to be included first: its extern declarations give these const
 * arrays external linkage, which C++ would otherwise deny them. The entries follow the numeric
 * codes in board.h, so a changed code means a reordered table.
 */
#include "board.h"

const int otherSide[3] = {BLACK, WHITE, NEUTRAL};
const int pieceValue[7] = {0, 100, 350, 355, 550, 1100, 1200};
// The eighth entry lets step types index it too (the Black pawn's is 7).
const int slides[8] = {0, 0, 0, 1, 1, 1, 0, 0};
const int kingHome[2] = {4, 60};
const int seventhRank[2] = {6, 1};

// The index is rank * 8 + file with a1 at 0; the source rows do not line up with ranks. Entries 4
// and 60 are KING, matching kingHome.
const int initialPieces[64] = {
    ROOK,     KNIGHT,   BISHOP,   QUEEN,    KING,     BISHOP,   KNIGHT,   ROOK,     PAWN,     PAWN,     PAWN,
    PAWN,     PAWN,     PAWN,     PAWN,     PAWN,     NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE,
    NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE,
    NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE,
    NO_PIECE, NO_PIECE, NO_PIECE, NO_PIECE, PAWN,     PAWN,     PAWN,     PAWN,     PAWN,     PAWN,     PAWN,
    PAWN,     ROOK,     KNIGHT,   BISHOP,   QUEEN,    KING,     BISHOP,   KNIGHT,   ROOK,
};

const int initialColors[64] = {
    WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,   WHITE,
    WHITE,   WHITE,   WHITE,   NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL,
    NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL,
    NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL, BLACK,   BLACK,   BLACK,   BLACK,
    BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,   BLACK,
};

Position gamePosition;
