// The values of chess.ini: a text read as a colour is a plain RGB colour
// that the saver's own text gives back, and a text read as a number lies in
// its range and is the number the saver writes for it, and a time control
// reads back from the text written for it.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/ini_number.h"
#include "game/time_control.h"
#include "ui/colour_text.h"

namespace {
// The profile reader hands the program at most 29 characters.
constexpr size_t PROFILE_TEXT_MAX = 29;

// The ranges the program reads numbers in: screen coordinates, a switch, counts.
constexpr struct { int low, high; } numberRanges[] = {{-99999, 99999}, {0, 1}, {1, 9999}};

void CheckColour(const std::string& text) {
    uint32_t colour = 0xFFFFFFFFu;
    if (!ReadColourValue(text.c_str(), colour)) return;
    Require(colour <= 0x00FFFFFF, "a plain RGB colour");
    char saved[16];
    std::snprintf(saved, sizeof saved, "%08lX", static_cast<unsigned long>(colour));
    uint32_t again = 0;
    Require(ReadColourValue(saved, again) && again == colour, "the saved text reads back");
}

void CheckNumber(const std::string& text) {
    for (const auto& range : numberRanges) {
        int value = range.low - 1;
        if (!ReadIniNumber(text.c_str(), range.low, range.high, value)) {
            Require(value == range.low - 1, "a refused number leaves the value alone");
            continue;
        }
        Require(value >= range.low && value <= range.high, "a number within its range");
        char saved[16];
        FormatIniNumber(value, saved, sizeof saved);
        int again = range.low - 1;
        Require(ReadIniNumber(saved, range.low, range.high, again) && again == value, "the saved number reads back");
    }
}
// A time control read is one the saver writes, and its text reads back the same.
void CheckTimeControl(const std::string& text) {
    TimeControl control{-1, -1, -1};
    if (!ParseTimeControl(text.c_str(), control)) {
        Require(control.moves == -1 && control.seconds == -1, "a refused control leaves the value alone");
        return;
    }
    Require(control.seconds >= 1 && control.moves >= 0 && control.increment >= 0, "a control within its range");
    char saved[24];
    FormatTimeControl(control, saved, sizeof saved);
    TimeControl again{-1, -1, -1};
    Require(ParseTimeControl(saved, again) && again.moves == control.moves && again.seconds == control.seconds &&
                again.increment == control.increment,
            "the saved control reads back");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size < PROFILE_TEXT_MAX ? size : PROFILE_TEXT_MAX);
    text = text.c_str();
    CheckColour(text);
    CheckNumber(text);
    CheckTimeControl(text);
    return 0;
}
