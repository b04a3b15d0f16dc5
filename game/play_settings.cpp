/*
 * Turns the play options into short texts and back through one table, where a row pairs a key with
 * a function that writes the current value and one that takes a new one. Reading hands each text
 * found to its row and then restarts the clocks; writing walks the same table. Rows apply in table
 * order, so a later one can override what an earlier one set.
 */
#include "play_settings.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/helpers.h"
#include "../engine/search/level.h"
#include "../engine/search/strength.h"
#include "game_clock.h"
#include "ini_number.h"
#include "time_control.h"

namespace {
constexpr const char* FULL_TEXT = "Full";
constexpr const char* MASTER_TEXT = "Master";
// Limits both the text read and the text written, terminator included.
constexpr int TEXT_SIZE = 16;

struct PlaySetting {
    const char* key;
    // Null for a key that is read but not written; WritePlaySettings skips such a row.
    void (*format)(char* text, int size);
    // ReadPlaySettings ignores the result, so a refused text has to leave the setting as it was.
    bool (*apply)(const char* text);
};

// In the order of the file.
constexpr PlaySetting playSettings[] = {
    {"Level", [](char* text, int size) { FormatLevel(CurrentLevel(), text, size); },
     [](const char* text) {
         // A local copy takes the parsed value, so the level changes through SetLevel alone and
         // only for a valid text.
         int level = CurrentLevel();
         if (!ParseLevel(text, level)) return false;
         SetLevel(level);
         return true;
     }},
    {"Threads", [](char* text, int size) { FormatIniNumber(masterThreads, text, size); },
     [](const char* text) { return ReadIniNumber(text, THREADS_MIN, THREADS_MAX, masterThreads); }},
    {"Coordinates", [](char* text, int size) { FormatIniNumber(options.coordinatesOn, text, size); },
     [](const char* text) { return ReadIniNumber(text, 0, 1, options.coordinatesOn); }},
    // The moves and minutes of earlier versions, read but no longer written:
    // TimeControl, when there, comes after them and holds.
    {"TimeMoves", nullptr,
     [](const char* text) {
         if (!ReadIniNumber(text, 1, MOST_CONTROL_MOVES, options.tcMoves)) return false;
         // The old keys carry no increment, so one already in force would otherwise mix with the
         // moves read here.
         options.tcIncrement = 0;
         return true;
     }},
    {"TimeMinutes", nullptr,
     [](const char* text) {
         int minutes = 0;
         if (!ReadIniNumber(text, 1, MOST_CONTROL_SECONDS / 60, minutes)) return false;
         // The limit was divided by 60 first, so the product cannot pass MOST_CONTROL_SECONDS; 5
         // minutes become 300 seconds.
         options.tcSeconds = 60 * minutes;
         return true;
     }},
    {"TimeControl", [](char* text, int size) { FormatTimeControl(CurrentTimeControl(), text, size); },
     [](const char* text) {
         TimeControl control = CurrentTimeControl();
         if (!ParseTimeControl(text, control)) return false;
         SetTimeControl(control);
         return true;
     }},
    {"LoseOnTime", [](char* text, int size) { FormatIniNumber(loseOnTime, text, size); },
     [](const char* text) { return ReadIniNumber(text, 0, 1, loseOnTime); }},
};
}  // namespace

int DefaultMasterThreads() {
    // The user's own work keeps a core; hardware_concurrency may not know (0).
    const int cores = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    // A report of 0 makes cores -1, which is raised to THREADS_MIN.
    return cores < THREADS_MIN ? THREADS_MIN : cores > THREADS_MAX ? THREADS_MAX : cores;
}

int masterThreads = DefaultMasterThreads();

void FormatLevel(int rating, char* text, int size) {
    if (rating == FULL_STRENGTH || rating == MASTER_LEVEL)
        std::snprintf(text, static_cast<size_t>(size), "%s", rating == MASTER_LEVEL ? MASTER_TEXT : FULL_TEXT);
    else
        FormatIniNumber(rating, text, size);
}

bool ParseLevel(const char* text, int& rating) {
    if (std::strcmp(text, FULL_TEXT) == 0) {
        rating = FULL_STRENGTH;
        return true;
    }
    if (std::strcmp(text, MASTER_TEXT) == 0) {
        rating = MASTER_LEVEL;
        return true;
    }
    return ReadIniNumber(text, STRENGTH_MIN_RATING, STRENGTH_MAX_RATING, rating);
}

void ReadPlaySettings(ReadPlayText read) {
    for (const PlaySetting& setting : playSettings) {
        char text[TEXT_SIZE] = "";
        if (read(setting.key, text, sizeof text)) setting.apply(text);
    }
    // As the time dialog's OK does.
    options.tcOn = TimeControlRuns();
    // Has to follow the loop and tcOn, so that the new period starts from the final time control.
    ResetTimeControl();
}

void WritePlaySettings(WritePlayText write) {
    for (const PlaySetting& setting : playSettings) {
        if (!setting.format) continue;
        char text[TEXT_SIZE];
        setting.format(text, sizeof text);
        write(setting.key, text);
    }
}
