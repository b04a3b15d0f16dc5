// A move as a front end names it: two squares and the piece a pawn becomes,
// matched against the generated moves rather than spelled as text.
#pragma once

#include "board.h"

// A promotion field that takes whichever piece the generator lists first.
constexpr int ANY_PROMOTION = -1;

struct MoveInput {
    int from;
    int to;
    // NO_PIECE for a move that promotes nothing, KNIGHT to QUEEN, or ANY_PROMOTION.
    int promotion;
};

// Whether the generated move is the one named.
inline bool Names(const MoveInput& input, const MoveNode& node) {
    const int promotes = node.flags & MOVE_PROMOTE ? node.flags & PROMOTION_PIECE_MASK : NO_PIECE;
    return node.from == input.from && node.to == input.to &&
           (input.promotion == ANY_PROMOTION || promotes == input.promotion);
}
