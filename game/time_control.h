// The time control as players and PGN's TimeControl tag write it: "300+3"
// (the whole game in seconds, plus seconds added after each move), "40/300"
// (moves in seconds, period after period) or "1/60" (seconds for each move).
#pragma once

struct TimeControl {
    int moves;  // 0: the whole game
    int seconds;
    int increment;
};

// Beyond what the time dialog offers, as a saved game or chess.ini may carry,
// yet small enough for the clocks' sums in milliseconds.
constexpr int MOST_CONTROL_MOVES = 999;
constexpr int MOST_CONTROL_SECONDS = 99999;
constexpr int MOST_INCREMENT_SECONDS = 3600;

// False (control untouched) for anything but one of the three forms with
// values in range; a whole game without an increment may leave out "+0".
bool ParseTimeControl(const char* text, TimeControl& control);
// The text ParseTimeControl reads back; a whole game's "+0" is left out, as
// PGN writes it.
void FormatTimeControl(const TimeControl& control, char* text, int size);

// The control in force in the play options, and the options set to one.
TimeControl CurrentTimeControl();
void SetTimeControl(const TimeControl& control);
