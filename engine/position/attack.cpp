#include "attack.h"

#include <cstring>

#include "board.h"
#include "tables.h"

namespace {
// Walks the rays of a sliding step type outward from s; the first piece on
// each ray is the only one that can attack along it.
inline bool SliderAttacks(int s, int stepType, int side, int piece) {
    const uint8_t* next = rayNext[stepType][s];
    const uint8_t* skip = raySkip[stepType][s];
    int u = next[s];
    while (u != s) {
        if (gamePosition.squarePiece[u] == NO_PIECE) {
            u = next[u];
            continue;
        }
        if (gamePosition.squareColor[u] == side &&
            (gamePosition.squarePiece[u] == piece || gamePosition.squarePiece[u] == QUEEN))
            return true;
        u = skip[u];
    }
    return false;
}

inline bool HoldsPiece(int square, int piece, int side) {
    return gamePosition.squarePiece[square] == piece && gamePosition.squareColor[square] == side;
}
}  // namespace

int IsSquareAttacked(int s, int side) {
    // A pawn of side captures onto s from the squares an opposing pawn on s
    // would capture onto.
    const uint8_t* pawnSkip = raySkip[stepTypeOf[otherSide[side]][PAWN]][s];
    int u = pawnSkip[s];
    if (u != s) {
        if (HoldsPiece(u, PAWN, side)) return 1;
        u = pawnSkip[u];
        if (u != s && HoldsPiece(u, PAWN, side)) return 1;
    }
    if (kingDistance[s][gamePosition.pieceSquares[side][0]] == 1) return 1;
    if (SliderAttacks(s, BISHOP, side, BISHOP)) return 1;
    if (SliderAttacks(s, ROOK, side, ROOK)) return 1;
    const uint8_t* knightSkip = raySkip[KNIGHT][s];
    for (u = knightSkip[s]; u != s; u = knightSkip[u])
        if (HoldsPiece(u, KNIGHT, side)) return 1;
    return 0;
}

int CanTakeKing(const int piece[64], const int color[64], int side) {
    int kings[2] = {-1, -1};
    for (int s = 0; s < 64; s++)
        if (piece[s] == KING && color[s] != NEUTRAL) kings[color[s]] = s;
    if (kings[WHITE] < 0 || kings[BLACK] < 0) return 0;
    // IsSquareAttacked reads only the board and the attacker's king square,
    // so the board is lent to it for this one question.
    int savedPiece[64];
    int savedColor[64];
    std::memcpy(savedPiece, gamePosition.squarePiece, sizeof savedPiece);
    std::memcpy(savedColor, gamePosition.squareColor, sizeof savedColor);
    const int savedKing = gamePosition.pieceSquares[side][0];
    std::memcpy(gamePosition.squarePiece, piece, sizeof savedPiece);
    std::memcpy(gamePosition.squareColor, color, sizeof savedColor);
    gamePosition.pieceSquares[side][0] = kings[side];
    const int attacked = IsSquareAttacked(kings[otherSide[side]], side);
    std::memcpy(gamePosition.squarePiece, savedPiece, sizeof savedPiece);
    std::memcpy(gamePosition.squareColor, savedColor, sizeof savedColor);
    gamePosition.pieceSquares[side][0] = savedKing;
    return attacked;
}
