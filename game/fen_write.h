// Positions as FEN text, as most programs write them.
#pragma once

#include <string>

#include "../engine/position/position.h"

// The engine's current position with the given side to move and counters.
// The en-passant square is written only when a capture there is legal.
std::string PositionFen(Position& pos, int side, int halfmoves, int fullmove);

// The current position of the game, with the side to move, the halfmove
// clock and the fullmove number of the game.
std::string GameFen(Position& pos);

// The position the game started from, after ReplayGame.
std::string StartFen(Position& pos);
