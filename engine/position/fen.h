// Positions from FEN text, for the tests and the engine protocol.
#pragma once

#include <string>

// Sets up the position described by fen and returns the side to move, or
// returns -1 with a reason in error and leaves the position untouched.
int SetPositionFromFen(const char* fen, std::string& error);
