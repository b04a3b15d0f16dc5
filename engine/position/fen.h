// Positions from FEN text, for the tests and the engine protocol.
#pragma once

#include <string>

#include "position.h"

// The position every game starts from.
constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Sets up the position described by fen and returns the side to move, or
// returns -1 with a reason in error and leaves the position untouched.
int SetPositionFromFen(Position& pos, const char* fen, std::string& error);
