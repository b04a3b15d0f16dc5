// Moves in standard algebraic notation (SAN), both ways, in the engine's
// current position with a given side to move.
#pragma once

#include <string>

#include "../engine/position/board.h"

// Room for the longest move text with its zero, and to spare.
constexpr int SAN_SIZE = 12;

// Writes one of the side's legal moves: piece letter, the origin's file, rank
// or both when another piece of the kind could go there too, "x" for a
// capture, "=Q" for a promotion, "O-O" and "O-O-O", then "+" or "#".
void WriteSan(Position& pos, int side, const MoveNode& move, char (&text)[SAN_SIZE]);

// Finds the side's legal move that the text names. Takes the common forms:
// with or without "+", "#", "x", "=", "e.p.", "0-0" for "O-O", the origin
// square written in full, and annotations such as "!?" after the move.
// Returns 0 with the reason in error when no legal move or several match.
int ReadSan(Position& pos, int side, const char* text, MoveNode& move, std::string& error);
