/*
 * Converts a time control between its text, the TimeControl struct and the play options. Parsing
 * goes number by number: ReadPart leaves a pointer at the character that stopped it, and the next
 * read starts one past that. Parsing leaves the options alone; SetTimeControl is what puts a
 * control in force.
 */
#include "time_control.h"

#include <cstdio>
#include <cstring>

#include "../engine/position/options.h"
#include "ini_number.h"

namespace {
constexpr int NUMBER_TEXT = 8;

// Reads the digits of text up to stop (or its end) as a number in low..high;
// end is left after them.
bool ReadPart(const char* text, char stop, int low, int high, int& value, const char*& end) {
    const char* found = stop ? std::strchr(text, stop) : nullptr;
    const size_t length = found ? static_cast<size_t>(found - text) : std::strlen(text);
    // At most seven characters pass, which leaves room in part for the terminator.
    if (length == 0 || length >= NUMBER_TEXT) return false;
    char part[NUMBER_TEXT];
    std::memcpy(part, text, length);
    part[length] = '\0';
    end = text + length;
    return ReadIniNumber(part, low, high, value);
}
}  // namespace

bool ParseTimeControl(const char* text, TimeControl& control) {
    TimeControl read{0, 0, 0};
    const char* end = text;
    // A slash picks the form: "40/300" gives 40 moves with end left on the slash, then 300 seconds
    // from end + 1.
    if (std::strchr(text, '/')) {
        if (!ReadPart(text, '/', 1, MOST_CONTROL_MOVES, read.moves, end)) return false;
        if (!ReadPart(end + 1, '\0', 1, MOST_CONTROL_SECONDS, read.seconds, end) || *end) return false;
    } else {
        // Without a plus the whole text is the seconds, as in "300": end then sits on the
        // terminator and the increment stays 0.
        if (!ReadPart(text, '+', 1, MOST_CONTROL_SECONDS, read.seconds, end)) return false;
        if (*end == '+' && (!ReadPart(end + 1, '\0', 0, MOST_INCREMENT_SECONDS, read.increment, end) || *end))
            return false;
    }
    control = read;
    return true;
}

void FormatTimeControl(const TimeControl& control, char* text, int size) {
    const size_t room = static_cast<size_t>(size);
    if (control.moves > 0)
        std::snprintf(text, room, "%d/%d", control.moves, control.seconds);
    else if (control.increment > 0)
        std::snprintf(text, room, "%d+%d", control.seconds, control.increment);
    else
        std::snprintf(text, room, "%d", control.seconds);
}

TimeControl CurrentTimeControl() { return TimeControl{options.tcMoves, options.tcSeconds, options.tcIncrement}; }

void SetTimeControl(const TimeControl& control) {
    options.tcMoves = control.moves;
    options.tcSeconds = control.seconds;
    options.tcIncrement = control.increment;
}
