// The position of a game as one value: the board, everything derived from
// it, the Game List and the draw counts. Copying one is an assignment.
#pragma once

#include <cstdint>

#include "bitboard.h"

constexpr int GAME_LIST_SIZE = 512;

struct GameEntry {
    int32_t move;
    int32_t score;
    int32_t depth;
    int32_t time;
    int32_t capturedPiece;
    int32_t capturedColor;
    int64_t nodes;
    // 1 when the move promoted a pawn: the piece on its destination then
    // goes back as a pawn.
    int32_t promoted;
};

// fiftyMoveBase at a first position with no half-moves behind it: both draw
// counts include that position and count every ply from it.
constexpr int FIRST_POSITION_BASE = 0;
// The half-moves without a pawn move or capture that draw a game.
constexpr int FIFTY_MOVE_HALFMOVES = 100;

struct Position {
    int squarePiece[64];
    int squareColor[64];
    int squareMoveCount[64];
    int squareValue[64];

    int hasCastled[2];
    int enPassantSquare = -1;
    int lastTo = -1;
    uint32_t positionKey;
    uint32_t positionLock;

    // Derived state
    int pieceSquares[2][16];
    int lastPieceIndex[2];
    int listIndex[64];
    int material[2];
    int pawnMaterial[2];
    int pawnsOnFile[2][8];
    // Counts per side indexed by piece code; only KNIGHT..QUEEN are used.
    int pieceTypeCount[2][7];
    // The squares of each side's pieces, and of each kind of piece of both
    // sides by its code (NO_PIECE's stays empty).
    Bitboard sideSquares[2];
    Bitboard kindSquares[7];

    // The Game List: entry i is the i-th move played, entry 0 unused.
    GameEntry gameList[GAME_LIST_SIZE];
    int movesPlayed;
    int fiftyMoveBase = FIRST_POSITION_BASE;
    // fiftyMoveBase at the first position of the record; a set-up position's
    // halfmove clock counts from before it, so this can be below zero.
    int recordStartBase = FIRST_POSITION_BASE;
    // Positions since the last irreversible move, per side to move, by the
    // low byte of the key.
    int repetitionCounts[2][256];
};

inline Bitboard OccupiedSquares(const Position& pos) { return pos.sideSquares[0] | pos.sideSquares[1]; }

// The game's position. Still one instance the engine reads and writes in
// place until each search gets a copy of its own.
extern Position gamePosition;
