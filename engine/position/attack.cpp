#include "attack.h"

#include "tables.h"

namespace {
// Walks the rays of a sliding step type outward from s; the first piece on
// each ray is the only one that can attack along it.
inline bool SliderAttacks(const Position& pos, int s, int stepType, int side, int piece) {
    const uint8_t* next = rayNext[stepType][s];
    const uint8_t* skip = raySkip[stepType][s];
    int u = next[s];
    while (u != s) {
        if (pos.squarePiece[u] == NO_PIECE) {
            u = next[u];
            continue;
        }
        if (pos.squareColor[u] == side && (pos.squarePiece[u] == piece || pos.squarePiece[u] == QUEEN)) return true;
        u = skip[u];
    }
    return false;
}

inline bool HoldsPiece(const Position& pos, int square, int piece, int side) {
    return pos.squarePiece[square] == piece && pos.squareColor[square] == side;
}

// The board alone, with side's king on `king`: the piece lists need not
// agree with it.
inline int AttackedOnBoard(const Position& pos, int s, int side, int king) {
    // A pawn of side captures onto s from the squares an opposing pawn on s
    // would capture onto.
    const uint8_t* pawnSkip = raySkip[stepTypeOf[otherSide[side]][PAWN]][s];
    int u = pawnSkip[s];
    if (u != s) {
        if (HoldsPiece(pos, u, PAWN, side)) return 1;
        u = pawnSkip[u];
        if (u != s && HoldsPiece(pos, u, PAWN, side)) return 1;
    }
    if (kingDistance[s][king] == 1) return 1;
    if (SliderAttacks(pos, s, BISHOP, side, BISHOP)) return 1;
    if (SliderAttacks(pos, s, ROOK, side, ROOK)) return 1;
    const uint8_t* knightSkip = raySkip[KNIGHT][s];
    for (u = knightSkip[s]; u != s; u = knightSkip[u])
        if (HoldsPiece(pos, u, KNIGHT, side)) return 1;
    return 0;
}
}  // namespace

int IsSquareAttacked(const Position& pos, int s, int side) {
    return AttackedOnBoard(pos, s, side, pos.pieceSquares[side][0]);
}

int CanTakeKing(const Position& pos, int side) {
    int kings[2] = {-1, -1};
    for (int s = 0; s < 64; s++)
        if (pos.squarePiece[s] == KING && pos.squareColor[s] != NEUTRAL) kings[pos.squareColor[s]] = s;
    if (kings[WHITE] < 0 || kings[BLACK] < 0) return 0;
    return AttackedOnBoard(pos, kings[otherSide[side]], side, kings[side]);
}
