// What the move generator orders its moves by. The search's move-ordering
// memory fills these in; the generator only reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board.h"

constexpr int PREFERRED_SLOTS = 5;
// The History counts of quiet moves: WHITE's moves at from * 64 + to, BLACK's
// 4096 higher.
constexpr std::size_t HISTORY_BYTES = 8192;
inline int HistoryIndex(int side, int from, int to) { return (side == BLACK ? 4096 : 0) + from * 64 + to; }

struct MoveOrdering {
    // The preferred moves of the ply about to be generated, best first.
    Move preferred[PREFERRED_SLOTS];
    uint8_t history[HISTORY_BYTES];
};
// No preferences and no History: the lists made outside a search.
extern const MoveOrdering noOrdering;
