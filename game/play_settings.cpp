#include "play_settings.h"

#include <cstdio>
#include <cstring>

#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/level.h"
#include "../engine/search/strength.h"
#include "ini_number.h"

namespace {
constexpr const char* FULL_TEXT = "Full";
constexpr const char* MASTER_TEXT = "Master";
constexpr int TEXT_SIZE = 16;
// Beyond what the time dialog offers, as a saved game may carry, yet small
// enough for the clocks' sums in seconds.
constexpr int MOST_MOVES = 999;
constexpr int MOST_MINUTES = 9999;

struct PlaySetting {
    const char* key;
    void (*format)(char* text, int size);
    bool (*apply)(const char* text);
};

// In the order of the file.
constexpr PlaySetting playSettings[] = {
    {"Level", [](char* text, int size) { FormatLevel(CurrentLevel(), text, size); },
     [](const char* text) {
         int level = CurrentLevel();
         if (!ParseLevel(text, level)) return false;
         SetLevel(level);
         return true;
     }},
    {"Coordinates", [](char* text, int size) { FormatIniNumber(options.coordinatesOn, text, size); },
     [](const char* text) { return ReadIniNumber(text, 0, 1, options.coordinatesOn); }},
    {"TimeMoves", [](char* text, int size) { FormatIniNumber(options.tcMoves, text, size); },
     [](const char* text) { return ReadIniNumber(text, 1, MOST_MOVES, options.tcMoves); }},
    {"TimeMinutes", [](char* text, int size) { FormatIniNumber(options.tcMinutes, text, size); },
     [](const char* text) { return ReadIniNumber(text, 1, MOST_MINUTES, options.tcMinutes); }},
};
}  // namespace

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
    options.tcOn = options.tcMoves > 1;
    ResetTimeControl();
}

void WritePlaySettings(WritePlayText write) {
    for (const PlaySetting& setting : playSettings) {
        char text[TEXT_SIZE];
        setting.format(text, sizeof text);
        write(setting.key, text);
    }
}
