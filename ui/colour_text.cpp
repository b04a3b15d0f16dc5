/*
 * Checks the whole text before converting it, and leaves colour untouched on a refusal.
 */
#include "colour_text.h"

#include <cstdio>
#include <cstring>

int ReadColourValue(const char* text, uint32_t& colour) {
    const size_t length = std::strlen(text);
    // sscanf alone would accept leading blanks, a sign or trailing characters.
    if (length == 0 || length > 8 || std::strspn(text, "0123456789abcdefABCDEF") != length) return 0;
    unsigned long value = 0;
    if (std::sscanf(text, "%08lX", &value) != 1 || value > 0x00FFFFFF) return 0;
    colour = static_cast<uint32_t>(value);
    return 1;
}
