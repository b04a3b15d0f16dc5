// The game in standard notation: its start position, found by unwinding the
// Game List from the board, and its moves replayed from there as SAN.
#pragma once

#include "../engine/position/board.h"
#include "san.h"
#include "unwind.h"

// Results as PGN writes them.
constexpr const char* RESULT_WHITE_WINS = "1-0";
constexpr const char* RESULT_BLACK_WINS = "0-1";
constexpr const char* RESULT_DRAW = "1/2-1/2";
constexpr const char* RESULT_OPEN = "*";

struct GameRecord {
    // The position the game started from and the FEN counters there.
    BoardRecord start;
    int startSide;
    int startEnPassant;
    int startHalfmoves;
    int startFullmove;
    // The Game List entries replayed, entry i + 1 in san[i]; fewer than
    // movesPlayed only when the record does not fit the board.
    int moves;
    char san[GAME_LIST_SIZE][SAN_SIZE];
    // The side to move and the FEN counters after the last move.
    int side;
    int halfmoves;
    int fullmove;
};

extern GameRecord gameRecord;

// Notes the start of a game read from FEN or PGN: its board, side to move,
// en-passant square and FEN counters. They are used while the game still
// starts from that board; other games start at move 1.
void NoteGameStart(const BoardRecord& board, int side, int enPassant, int halfmoves, int fullmove);

// Fills gameRecord from the board and the Game List of pos, pos left as it
// was. Returns 1 when every move of the game was replayed.
int ReplayGame(Position& pos);

// Puts the start of gameRecord on pos (keep the position first).
void PutGameStartOnBoard(Position& pos);

// The game starts from the usual starting position, White to move at move 1.
int StartsFromInitialPosition();

// The side to move in the position the game started from: the first move's
// when there are moves; without moves the noted start's, or the user's.
int GameStartSide(Position& pos);

// The en-passant square of the position the Game List has reached: the
// square a pawn's double step has just passed, or without moves the start's.
int RecordEnPassantSquare(Position& pos);
