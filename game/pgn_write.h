// The game as PGN, the text every chess program reads.
#pragma once

#include <string>

#include "../engine/position/position.h"

// The Seven Tag Roster (the computer named "Chess", the person "Player"),
// SetUp and FEN when the game did not start from the usual position, and the
// moves in SAN in lines of at most 80 characters, ended by the result.
// date is "YYYY.MM.DD" or "????.??.??".
std::string GamePgn(Position& pos, const std::string& date);

// Today's date as PGN writes it.
std::string TodayPgnDate();
