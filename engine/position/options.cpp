#include "options.h"

#include "board.h"
#include "makemove.h"
#include "tables.h"

PlayOptions options = [] {
    PlayOptions initial{};
    initial.coordinatesOn = 1;
    return initial;
}();

namespace {
// A reseedable generator of 30-bit draws (a 64-bit linear congruential
// generator; its top bits are well spread). Only the hash keys use it.
uint64_t keyGeneratorState;

void ReseedKeyGenerator(uint64_t seed) { keyGeneratorState = seed; }

uint32_t DrawKeyBits() {
    keyGeneratorState = keyGeneratorState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(keyGeneratorState >> 34);
}
}  // namespace

void FillPieceSquareKeys() {
    ReseedKeyGenerator(1);
    for (int c = WHITE; c <= BLACK; c++)
        for (int p = PAWN; p <= KING; p++)
            for (int s = 0; s < 64; s++) {
                const uint32_t a = DrawKeyBits(), b = DrawKeyBits(), c2 = DrawKeyBits(), d = DrawKeyBits();
                pieceSquareKeys[c][p][s].key = a + b * 65536u;
                pieceSquareKeys[c][p][s].lock = c2 + d * 65536u;
            }
}
