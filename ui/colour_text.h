// The value of a colour key in chess.ini, read from its text. Portable
// code, so that the reader is also fuzzed natively.
#pragma once

#include <cstdint>

// One to eight hexadecimal digits and nothing else, naming a plain RGB
// colour 0x00BBGGRR (no palette flags in the top byte): returns 1 with the
// colour. Any other text, "Default" among them, returns 0.
int ReadColourValue(const char* text, uint32_t& colour);
