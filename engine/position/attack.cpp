#include "attack.h"

#include <cstdint>

namespace {
// What can reach one square from another on an empty board.
constexpr uint8_t REACH_WHITE_PAWN = 0x01;
constexpr uint8_t REACH_BLACK_PAWN = 0x02;
constexpr uint8_t REACH_KNIGHT = 0x04;
constexpr uint8_t REACH_KING = 0x08;
constexpr uint8_t REACH_DIAGONAL = 0x10;
constexpr uint8_t REACH_LINE = 0x20;

// [colour][piece code]: the reach each piece attacks by.
constexpr uint8_t pieceReach[2][7] = {
    {0, REACH_WHITE_PAWN, REACH_KNIGHT, REACH_DIAGONAL, REACH_LINE, REACH_DIAGONAL | REACH_LINE, REACH_KING},
    {0, REACH_BLACK_PAWN, REACH_KNIGHT, REACH_DIAGONAL, REACH_LINE, REACH_DIAGONAL | REACH_LINE, REACH_KING},
};

struct Reach {
    uint8_t kinds;
    // From the origin toward the target along a line or a diagonal.
    int8_t step;
};

constexpr int Distance(int a, int b) { return a > b ? a - b : b - a; }
constexpr int Sign(int v) { return (v > 0) - (v < 0); }

constexpr Reach ReachBetween(int from, int to) {
    const int df = (to & 7) - (from & 7);
    const int dr = (to >> 3) - (from >> 3);
    const int af = Distance(df, 0);
    const int ar = Distance(dr, 0);
    Reach reach{0, 0};
    if (from == to) return reach;
    if (af == 1 && dr == 1) reach.kinds |= REACH_WHITE_PAWN;
    if (af == 1 && dr == -1) reach.kinds |= REACH_BLACK_PAWN;
    if ((af == 1 && ar == 2) || (af == 2 && ar == 1)) reach.kinds |= REACH_KNIGHT;
    if (af <= 1 && ar <= 1) reach.kinds |= REACH_KING;
    if (af == ar) reach.kinds |= REACH_DIAGONAL;
    if (af == 0 || ar == 0) reach.kinds |= REACH_LINE;
    if (reach.kinds & (REACH_DIAGONAL | REACH_LINE)) reach.step = static_cast<int8_t>(Sign(dr) * 8 + Sign(df));
    return reach;
}

struct ReachTable {
    Reach between[64][64];
};

constexpr ReachTable BuildReachTable() {
    ReachTable table{};
    for (int from = 0; from < 64; from++)
        for (int to = 0; to < 64; to++) table.between[from][to] = ReachBetween(from, to);
    return table;
}

constexpr ReachTable reachTable = BuildReachTable();

// Whether the piece of colour `side` on `from` attacks `to`: the one rule of
// attack, for any way of finding the pieces.
inline bool Attacks(const Position& pos, int from, int to, int side) {
    const Reach& reach = reachTable.between[from][to];
    const uint8_t kinds = reach.kinds & pieceReach[side][pos.squarePiece[from]];
    if (kinds == 0) return false;
    if (!(kinds & (REACH_DIAGONAL | REACH_LINE))) return true;
    for (int u = from + reach.step; u != to; u += reach.step)
        if (pos.squarePiece[u] != NO_PIECE) return false;
    return true;
}

// Whether side's piece first met beyond `through`, on the line from `king`
// through it, attacks the king along that line, the squares between the king
// and `through` being empty: an attack a move from `through` uncovers.
bool AttacksThrough(const Position& pos, int king, int through, int side) {
    const Reach& line = reachTable.between[king][through];
    const uint8_t kind = line.kinds & (REACH_DIAGONAL | REACH_LINE);
    if (kind == 0) return false;
    int u = king + line.step;
    for (; u != through; u += line.step)
        if (pos.squarePiece[u] != NO_PIECE) return false;
    // Off the line's end the step lands on a square in another direction from the king.
    for (u += line.step; u >= 0 && u < 64 && reachTable.between[king][u].step == line.step; u += line.step) {
        if (pos.squarePiece[u] == NO_PIECE) continue;
        return pos.squareColor[u] == side && (pieceReach[side][pos.squarePiece[u]] & kind);
    }
    return false;
}

// Castling moves two pieces and en passant empties two squares: those are tested whole.
bool MovesTwoSquares(const MoveNode& move) { return move.flags & (MOVE_CASTLE | MOVE_EN_PASSANT); }
}  // namespace

int GivesCheck(const Position& pos, int side, const MoveNode& move) {
    const int king = pos.pieceSquares[otherSide[side]][0];
    if (MovesTwoSquares(move)) return IsSquareAttacked(pos, king, side);
    return Attacks(pos, move.to, king, side) || AttacksThrough(pos, king, move.from, side);
}

int LeftInCheck(const Position& pos, int side, const MoveNode& move, bool wasInCheck) {
    const int king = pos.pieceSquares[side][0];
    const int enemy = otherSide[side];
    if (wasInCheck || king == move.to || MovesTwoSquares(move)) return IsSquareAttacked(pos, king, enemy);
    return AttacksThrough(pos, king, move.from, enemy);
}

int IsSquareAttacked(const Position& pos, int s, int side) {
    // The piece list is much shorter than the rays and knight squares around s.
    const int* list = pos.pieceSquares[side];
    for (int i = pos.lastPieceIndex[side]; i >= 0; i--)
        if (Attacks(pos, list[i], s, side)) return 1;
    return 0;
}

int CanTakeKing(const Position& pos, int side) {
    int kings[2] = {-1, -1};
    for (int s = 0; s < 64; s++)
        if (pos.squarePiece[s] == KING && pos.squareColor[s] != NEUTRAL) kings[pos.squareColor[s]] = s;
    if (kings[WHITE] < 0 || kings[BLACK] < 0) return 0;
    // The board alone: the piece lists of a board being set up need not agree with it.
    for (int s = 0; s < 64; s++)
        if (pos.squareColor[s] == side && Attacks(pos, s, kings[otherSide[side]], side)) return 1;
    return 0;
}
