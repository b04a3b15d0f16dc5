// How the position stands for the side to move: in check, and, once the game
// is over, how it ended. Read by the front end's board marks and status line.
#pragma once

#include "../engine/position/position.h"

enum class GameEnding { NONE, CHECKMATE, STALEMATE, INSUFFICIENT_MATERIAL, REPETITION, FIFTY_MOVES };

// The side whose move it is: the other side of the last move's piece, or
// fallback (the user's colour) when the Game List is empty.
int SideToMove(const Position& pos, int fallback);
// The square of side's king when it is attacked, else -1.
int CheckedKingSquare(const Position& pos, int side);
// Why the game is over with side to move; NONE when none of the rules
// applies (the record is full, or the computer declined a drawn line).
// Makes and takes back moves: never call it while a search is running.
GameEnding EndingOf(Position& pos, int side);
