/*
 * Judges from the piece lists and pawn material whether enough is left to mate, for both sides
 * together or for one side, taking slot 0 of a list to be the king.
 */
#include "dead.h"

#include "board.h"

int IsDeadPosition(const Position& pos) {
    if (pos.pawnMaterial[WHITE] != 0 || pos.pawnMaterial[BLACK] != 0) return 0;
    int knights = 0;
    // Bit 0 for a bishop on a dark square, bit 1 for one on a light square.
    int bishopColours = 0;
    for (int c = WHITE; c <= BLACK; c++) {
        for (int i = 1; i <= pos.lastPieceIndex[c]; i++) {
            const int square = pos.pieceSquares[c][i];
            const int piece = pos.squarePiece[square];
            if (piece == KNIGHT)
                knights++;
            else if (piece == BISHOP)
                bishopColours |= 1 << ((FileOf(square) + RankOf(square)) & 1);
            else
                return 0;
        }
    }
    // bishopColours is 3 when bishops stand on both square colours; with bare kings it is 0, which
    // counts as dead too.
    if (knights == 0) return bishopColours != 3;
    return knights == 1 && bishopColours == 0;
}

int HasMatingMaterial(const Position& pos, int side) {
    if (pos.pawnMaterial[side] != 0 || pos.lastPieceIndex[side] > 1) return 1;
    if (pos.lastPieceIndex[side] == 0) return 0;
    // One piece is left and it is no pawn, so a rook or queen gives 1.
    const int piece = pos.squarePiece[pos.pieceSquares[side][1]];
    return piece != KNIGHT && piece != BISHOP;
}
