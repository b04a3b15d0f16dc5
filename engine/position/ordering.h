// What the move generator orders its moves by. The search's move-ordering
// memory fills these in; the generator only reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board.h"

// The preferred moves of the ply about to be generated, best first.
constexpr int PREFERRED_SLOTS = 5;
extern Move preferredMoves[PREFERRED_SLOTS];

// The History counts of quiet moves: WHITE's moves at from * 64 + to, BLACK's
// 4096 higher.
constexpr std::size_t HISTORY_BYTES = 8192;
extern uint8_t* History;
inline int HistoryIndex(int side, int from, int to) { return (side == BLACK ? 4096 : 0) + from * 64 + to; }
