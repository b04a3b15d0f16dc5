/*
 * Turns a move's squares and flags into coordinate text, reading the board only to see whether a
 * pawn is moving.
 */
#include "notation.h"

#include <initializer_list>

#include "board.h"

namespace {
constexpr char promotionLetters[] = " pnbrqk";
}  // namespace

FormattedMove FormatMove(const Position& pos, int from, int to, int flags) {
    // The zero fill also ends the text, since at most five of the six characters are written.
    FormattedMove move{};
    if (from == to) return move;
    int length = 0;
    for (int square : {from, to}) {
        move.text[length++] = static_cast<char>('a' + FileOf(square));
        move.text[length++] = static_cast<char>('1' + RankOf(square));
    }
    if (pos.squarePiece[from] == PAWN && (flags & MOVE_PROMOTE))
        move.text[length] = promotionLetters[flags & PROMOTION_PIECE_MASK];
    return move;
}
