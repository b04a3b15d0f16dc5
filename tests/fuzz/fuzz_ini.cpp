// The colour values of chess.ini: a text read as a colour is a plain RGB
// colour that the saver's own text gives back.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "ui/colour_text.h"

namespace {
// The profile reader hands the program at most 29 characters.
constexpr size_t PROFILE_TEXT_MAX = 29;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size < PROFILE_TEXT_MAX ? size : PROFILE_TEXT_MAX);
    text = text.c_str();
    uint32_t colour = 0xFFFFFFFFu;
    if (!ReadColourValue(text.c_str(), colour)) return 0;
    Require(colour <= 0x00FFFFFF, "a plain RGB colour");
    char saved[16];
    std::snprintf(saved, sizeof saved, "%08lX", static_cast<unsigned long>(colour));
    uint32_t again = 0;
    Require(ReadColourValue(saved, again) && again == colour, "the saved text reads back");
    return 0;
}
