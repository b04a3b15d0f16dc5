#include "makemove.h"

#include <cassert>

#include "attack.h"
#include "check.h"
#include "tables.h"

int repetitionCounts[2][256];

void ClearRepetitionCounts() {
    for (int side = WHITE; side <= BLACK; side++)
        for (int i = 0; i < 256; i++) repetitionCounts[side][i] = 0;
}

void RestartDrawCountsAfter(int to, int flags) {
    if (squarePiece[to] != PAWN && !(flags & (MOVE_PROMOTE | MOVE_CAPTURE | MOVE_CASTLE))) return;
    fiftyMoveBase = movesPlayed;
    ClearRepetitionCounts();
}

namespace {
constexpr int REMOVE = 1;
constexpr int APPEND = 0;
constexpr int DOUBLED_PAWN = 15;

inline void ToggleHash(int color, int piece, int square) {
    const PieceSquareKey& word = pieceSquareKeys[color][piece][square];
    positionKey ^= word.key;
    positionLock ^= word.lock;
}

// A piece leaves one square and a piece of the same colour (itself, or what
// it promotes to) arrives on another.
inline void ToggleHashPair(int color, int leaving, int from, int arriving, int to) {
    const PieceSquareKey& out = pieceSquareKeys[color][leaving][from];
    const PieceSquareKey& in = pieceSquareKeys[color][arriving][to];
    positionKey ^= out.key ^ in.key;
    positionLock ^= out.lock ^ in.lock;
}

inline void EmptySquare(int square) {
    squarePiece[square] = NO_PIECE;
    squareColor[square] = NEUTRAL;
}

inline void PutPiece(int square, int piece, int color) {
    squarePiece[square] = piece;
    squareColor[square] = color;
}

// The score change when a pawn captures from file f to file t: doubling
// its pawns costs, undoubling gains.
inline int DoubledPawnChange(int side, int from, int to) {
    const int* files = pawnsOnFile[side];
    const int a = files[FileOf(to)];
    const int b = files[FileOf(from)];
    if (a > b + 1) return -DOUBLED_PAWN;
    if (a < b + 1) return DOUBLED_PAWN;
    const int file = FileOf(to);
    if (file == 0 || file == 7 || files[2 * file - FileOf(from)] == 0) return -DOUBLED_PAWN;
    return 0;
}

void RestoreMoveMarks(const UndoValues& undo) {
    enPassantSquare = undo.enPassantSquare;
    lastTo = undo.lastTo;
}
}  // namespace

void ApplyMove(int side, const MoveNode& node, UndoValues& undo, int& positionalIncrement) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    GameEntry& entry = gameList[++movesPlayed];
    undo.enPassantSquare = enPassantSquare;
    undo.lastTo = lastTo;
    enPassantSquare = -1;
    lastTo = t;
    positionalIncrement = 0;
    entry.move = MakeMove(f, t);
    entry.promoted = (node.flags & MOVE_PROMOTE) != 0;

    const int piece = squarePiece[f];
    const int victim = squarePiece[t];
    undo.capturedPiece = victim;
    undo.capturedColor = squareColor[t];
    undo.fromValue = squareValue[f];
    undo.toValue = squareValue[t];

    if (node.flags & MOVE_CASTLE) {
        entry.capturedPiece = NO_PIECE;
        entry.capturedColor = side;
        CastleMove(side, f, t, CASTLE_MAKE);
        assert(PositionIsConsistent());
        return;
    }
    entry.capturedPiece = victim;
    entry.capturedColor = undo.capturedColor;

    if (victim == NO_PIECE) {
        if (piece != PAWN) repetitionCounts[side][positionKey & 255]++;
    } else {
        EditPieceList(opponent, t, REMOVE);
        if (victim == PAWN) {
            pawnsOnFile[opponent][FileOf(t)]--;
            pawnMaterial[opponent] -= 100;
        }
        if (piece == PAWN) {
            pawnsOnFile[side][FileOf(f)]--;
            pawnsOnFile[side][FileOf(t)]++;
            positionalIncrement += DoubledPawnChange(side, f, t);
        }
        if (victim >= KNIGHT && victim <= QUEEN) pieceTypeCount[opponent][victim]--;
        material[opponent] -= pieceValue[victim];
        ToggleHash(opponent, victim, t);
        positionalIncrement += undo.toValue;
        squareMoveCount[t]++;
    }

    PutPiece(t, piece, side);
    squareValue[t] = undo.fromValue;
    const int index = listIndex[f];
    listIndex[t] = index;
    pieceSquares[side][index] = t;
    EmptySquare(f);

    if (piece == PAWN) {
        if (t - f == 16) enPassantSquare = f + 8;
        if (f - t == 16) enPassantSquare = f - 8;
    }

    if (node.flags & MOVE_PROMOTE) {
        const int promoted = node.flags & PROMOTION_PIECE_MASK;
        squarePiece[t] = promoted;
        pieceTypeCount[side][promoted]++;
        pawnsOnFile[side][FileOf(t)]--;
        material[side] += pieceValue[promoted] - pieceValue[PAWN];
        pawnMaterial[side] -= 100;
        positionalIncrement -= undo.fromValue;
    }

    if (node.flags & MOVE_EN_PASSANT) {
        ToggleEnPassantPawn(opponent, f, t, CASTLE_MAKE);
    } else {
        // The pawn leaves f even when a new piece arrives on t.
        ToggleHashPair(side, piece, f, squarePiece[t], t);
    }
    squareMoveCount[f]++;
    assert(PositionIsConsistent());
}

void RetractMove(int side, const MoveNode& node, const UndoValues& undo) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    movesPlayed--;
    if (node.flags & MOVE_CASTLE) {
        CastleMove(side, f, t, CASTLE_UNMAKE);
        RestoreMoveMarks(undo);
        assert(PositionIsConsistent());
        return;
    }

    const int arrived = squarePiece[t];
    PutPiece(f, arrived, squareColor[t]);
    squareValue[f] = undo.fromValue;
    const int index = listIndex[t];
    listIndex[f] = index;
    pieceSquares[side][index] = f;
    PutPiece(t, undo.capturedPiece, undo.capturedColor);
    squareValue[t] = undo.toValue;

    if (node.flags & MOVE_PROMOTE) {
        squarePiece[f] = PAWN;
        pieceTypeCount[side][arrived]--;
        pawnsOnFile[side][FileOf(t)]++;
        material[side] += pieceValue[PAWN] - pieceValue[arrived];
        pawnMaterial[side] += 100;
    }
    const int piece = squarePiece[f];

    const int victim = undo.capturedPiece;
    if (victim != NO_PIECE) {
        EditPieceList(undo.capturedColor, t, APPEND);
        if (victim == PAWN) {
            pawnsOnFile[undo.capturedColor][FileOf(t)]++;
            pawnMaterial[opponent] += 100;
        }
        if (piece == PAWN) {
            pawnsOnFile[side][FileOf(t)]--;
            pawnsOnFile[side][FileOf(f)]++;
        }
        if (victim >= KNIGHT && victim <= QUEEN) pieceTypeCount[opponent][victim]++;
        material[opponent] += pieceValue[victim];
        ToggleHash(opponent, victim, t);
        squareMoveCount[t]--;
    }

    squareMoveCount[f]--;
    if (node.flags & MOVE_EN_PASSANT)
        ToggleEnPassantPawn(opponent, f, t, CASTLE_UNMAKE);
    else
        ToggleHashPair(side, arrived, t, piece, f);
    if (victim == NO_PIECE && piece != PAWN) repetitionCounts[side][positionKey & 255]--;
    // Last: an en-passant capture's board state is recomputed above.
    RestoreMoveMarks(undo);
    assert(PositionIsConsistent());
}

int CastleMove(int side, int kingFrom, int kingTo, int mode) {
    const bool kingSide = kingTo > kingFrom;
    int rookFrom = kingSide ? kingFrom + 3 : kingFrom - 4;
    int rookTo = kingSide ? kingTo - 1 : kingTo + 1;

    if (mode == CASTLE_TEST) {
        // The home square is tested first: only from there are the other
        // squares on the board. (An enemy rook on the corner, with the squares
        // between empty, attacks the king, so its colour needs no test.)
        const int opponent = otherSide[side];
        return kingFrom == kingHome[side] && squarePiece[kingFrom] == KING && squarePiece[rookFrom] == ROOK &&
               squareMoveCount[kingFrom] == 0 && squareMoveCount[rookFrom] == 0 && squarePiece[kingTo] == NO_PIECE &&
               squarePiece[rookTo] == NO_PIECE && squarePiece[kingTo - 1] == NO_PIECE &&
               !IsSquareAttacked(kingFrom, opponent) && !IsSquareAttacked(kingTo, opponent) &&
               !IsSquareAttacked(rookTo, opponent);
    }

    if (mode == CASTLE_MAKE) {
        hasCastled[side] = 1;
        squareMoveCount[kingFrom]++;
        squareMoveCount[rookFrom]++;
    } else {
        hasCastled[side] = 0;
        squareMoveCount[kingFrom]--;
        squareMoveCount[rookFrom]--;
        int swap = kingFrom;
        kingFrom = kingTo;
        kingTo = swap;
        swap = rookFrom;
        rookFrom = rookTo;
        rookTo = swap;
    }

    EmptySquare(kingFrom);
    PutPiece(kingTo, KING, side);
    listIndex[kingTo] = 0;
    pieceSquares[side][0] = kingTo;
    const int rookIndex = listIndex[rookFrom];
    EmptySquare(rookFrom);
    PutPiece(rookTo, ROOK, side);
    listIndex[rookTo] = rookIndex;
    pieceSquares[side][rookIndex] = rookTo;
    ToggleHashPair(side, KING, kingFrom, KING, kingTo);
    ToggleHashPair(side, ROOK, rookFrom, ROOK, rookTo);
    return 1;
}

void ToggleEnPassantPawn(int capturedSide, int from, int to, int mode) {
    const int square = to > from ? to - 8 : to + 8;
    if (mode == CASTLE_MAKE)
        EmptySquare(square);
    else
        PutPiece(square, PAWN, capturedSide);
    RecomputePositionState();
}

void EditPieceList(int side, int square, int mode) {
    int* list = pieceSquares[side];
    if (mode == REMOVE) {
        const int last = --lastPieceIndex[side];
        for (int i = listIndex[square]; i <= last; i++) {
            list[i] = list[i + 1];
            listIndex[list[i]] = i;
        }
    } else {
        const int last = ++lastPieceIndex[side];
        list[last] = square;
        listIndex[square] = last;
    }
}

void RecomputePositionState() {
    enPassantSquare = -1;
    positionKey = 0;
    positionLock = 0;
    for (int c = WHITE; c <= BLACK; c++) {
        material[c] = 0;
        pawnMaterial[c] = 0;
        lastPieceIndex[c] = 0;
        for (int file = 0; file < 8; file++) pawnsOnFile[c][file] = 0;
        for (int p = 0; p < 7; p++) pieceTypeCount[c][p] = 0;
    }
    for (int s = 0; s < 64; s++) {
        const int p = squarePiece[s];
        if (p == NO_PIECE) continue;
        const int c = squareColor[s];
        // A board written by hand may hold more than 16 pieces of a side;
        // the list keeps the first ones rather than run past its end.
        if (p != KING && lastPieceIndex[c] == 15) continue;
        const int index = p == KING ? 0 : ++lastPieceIndex[c];
        listIndex[s] = index;
        pieceSquares[c][index] = s;
        material[c] += pieceValue[p];
        if (p == PAWN) {
            pawnMaterial[c] += 100;
            pawnsOnFile[c][FileOf(s)]++;
        }
        if (p >= KNIGHT && p <= QUEEN) pieceTypeCount[c][p]++;
        ToggleHash(c, p, s);
    }
}
