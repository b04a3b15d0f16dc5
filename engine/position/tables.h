// Step tables (the sqdata), distance tables, piece-square hash keys and the
// engine's memory blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../frontend.h"

constexpr int BLACK_PAWN_STEPS = 7;

// [step type][origin][square], one byte each
using StepTable = uint8_t[8][64][64];
extern uint8_t (*rayNext)[64][64];
extern uint8_t (*raySkip)[64][64];
extern int (*kingDistance)[64];
extern int (*taxiDistance)[64];

struct PieceSquareKey {
    uint32_t key;
    uint32_t lock;
};
// [colour][piece code][square]
extern PieceSquareKey (*pieceSquareKeys)[7][64];

extern const int stepTypeOf[2][8];
extern const int mailbox120[120];
extern const int stepDirections[8][8];
extern const int stepLimit[8];

void BuildDistanceTables();
void BuildStepTables();
