/*
 * Recomputes from the 64 squares what a Position keeps incrementally and compares the two, and
 * separately looks for pawns on the end ranks. The squares are taken as the truth: lists,
 * material, counts, bitboards and hash words must follow from them. The position is only read, so
 * the checks can sit inside an assert. The en-passant square, move counts and square values are
 * not compared.
 */
#include "check.h"

#include <cstring>

#include "board.h"
#include "tables.h"

int PositionIsConsistent(const Position& pos) {
    int expectedMaterial[2] = {0, 0};
    int expectedPawnMaterial[2] = {0, 0};
    int expectedPawnsOnFile[2][8] = {};
    int expectedTypeCount[2][7] = {};
    int pieceCount[2] = {0, 0};
    int kings[2] = {0, 0};
    uint32_t key = 0;
    uint32_t lock = 0;
    Bitboard sides[2] = {};
    Bitboard kinds[7] = {};
    for (int s = 0; s < 64; s++) {
        const int p = pos.squarePiece[s];
        const int c = pos.squareColor[s];
        if ((p == NO_PIECE) != (c == NEUTRAL)) return 0;
        if (p == NO_PIECE) continue;
        if (c != WHITE && c != BLACK) return 0;
        // Colour and piece are range-checked before they serve as table indexes below.
        if (p < PAWN || p > KING) return 0;
        sides[c] |= SquareBit(s);
        kinds[p] |= SquareBit(s);
        expectedMaterial[c] += pieceValue[p];
        if (p == PAWN) {
            expectedPawnMaterial[c] += 100;
            expectedPawnsOnFile[c][FileOf(s)]++;
        }
        if (p >= KNIGHT && p <= QUEEN) expectedTypeCount[c][p]++;
        if (p == KING) kings[c]++;
        pieceCount[c]++;
        // Every piece sits in its side's list at the index it claims.
        const int index = pos.listIndex[s];
        // A slot holds one square, so two squares cannot both pass with the same index. Together
        // with the count test below, this proves that slots 1 to lastPieceIndex hold no stale
        // entry.
        if (index < 0 || index > pos.lastPieceIndex[c] || pos.pieceSquares[c][index] != s) return 0;
        if ((p == KING) != (index == 0)) return 0;
        key ^= pieceSquareKeys[c][p][s].key;
        lock ^= pieceSquareKeys[c][p][s].lock;
    }
    for (int c = WHITE; c <= BLACK; c++) {
        if (kings[c] > 1 || pieceCount[c] - kings[c] != pos.lastPieceIndex[c]) return 0;
        if (pos.material[c] != expectedMaterial[c] || pos.pawnMaterial[c] != expectedPawnMaterial[c]) return 0;
        if (std::memcmp(pos.pawnsOnFile[c], expectedPawnsOnFile[c], sizeof expectedPawnsOnFile[c]) != 0) return 0;
        for (int p = KNIGHT; p <= QUEEN; p++)
            if (pos.pieceTypeCount[c][p] != expectedTypeCount[c][p]) return 0;
    }
    if (std::memcmp(sides, pos.sideSquares, sizeof sides) != 0) return 0;
    // kinds[NO_PIECE] stays 0, so the kept entry for it must be 0 too.
    if (std::memcmp(kinds, pos.kindSquares, sizeof kinds) != 0) return 0;
    return key == pos.positionKey && lock == pos.positionLock;
}

int NoPawnOnAnEndRank(const Position& pos) {
    for (int file = 0; file < 8; file++)
        if (pos.squarePiece[file] == PAWN || pos.squarePiece[56 + file] == PAWN) return 0;
    return 1;
}
