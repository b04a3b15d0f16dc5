#include "makemove.h"

#include <cassert>

#include "attack.h"
#include "check.h"
#include "tables.h"

void ClearRepetitionCounts() {
    for (int side = WHITE; side <= BLACK; side++)
        for (int i = 0; i < 256; i++) gamePosition.repetitionCounts[side][i] = 0;
}

void RestartDrawCountsAfter(int to, int flags) {
    if (gamePosition.squarePiece[to] != PAWN && !(flags & (MOVE_PROMOTE | MOVE_CAPTURE | MOVE_CASTLE))) return;
    gamePosition.fiftyMoveBase = gamePosition.movesPlayed;
    ClearRepetitionCounts();
}

namespace {
constexpr int REMOVE = 1;
constexpr int APPEND = 0;
constexpr int DOUBLED_PAWN = 15;

inline void ToggleHash(int color, int piece, int square) {
    const PieceSquareKey& word = pieceSquareKeys[color][piece][square];
    gamePosition.positionKey ^= word.key;
    gamePosition.positionLock ^= word.lock;
}

// A piece leaves one square and a piece of the same colour (itself, or what
// it promotes to) arrives on another.
inline void ToggleHashPair(int color, int leaving, int from, int arriving, int to) {
    const PieceSquareKey& out = pieceSquareKeys[color][leaving][from];
    const PieceSquareKey& in = pieceSquareKeys[color][arriving][to];
    gamePosition.positionKey ^= out.key ^ in.key;
    gamePosition.positionLock ^= out.lock ^ in.lock;
}

inline void EmptySquare(int square) {
    gamePosition.squarePiece[square] = NO_PIECE;
    gamePosition.squareColor[square] = NEUTRAL;
}

inline void PutPiece(int square, int piece, int color) {
    gamePosition.squarePiece[square] = piece;
    gamePosition.squareColor[square] = color;
}

// The score change when a pawn captures from file f to file t: doubling
// its pawns costs, undoubling gains.
inline int DoubledPawnChange(int side, int from, int to) {
    const int* files = gamePosition.pawnsOnFile[side];
    const int a = files[FileOf(to)];
    const int b = files[FileOf(from)];
    if (a > b + 1) return -DOUBLED_PAWN;
    if (a < b + 1) return DOUBLED_PAWN;
    const int file = FileOf(to);
    if (file == 0 || file == 7 || files[2 * file - FileOf(from)] == 0) return -DOUBLED_PAWN;
    return 0;
}

void RestoreMoveMarks(const UndoValues& undo) {
    gamePosition.enPassantSquare = undo.enPassantSquare;
    gamePosition.lastTo = undo.lastTo;
}
}  // namespace

void ApplyMove(int side, const MoveNode& node, UndoValues& undo, int& positionalIncrement) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    GameEntry& entry = gamePosition.gameList[++gamePosition.movesPlayed];
    undo.enPassantSquare = gamePosition.enPassantSquare;
    undo.lastTo = gamePosition.lastTo;
    gamePosition.enPassantSquare = -1;
    gamePosition.lastTo = t;
    positionalIncrement = 0;
    entry.move = MakeMove(f, t);
    entry.promoted = (node.flags & MOVE_PROMOTE) != 0;

    const int piece = gamePosition.squarePiece[f];
    const int victim = gamePosition.squarePiece[t];
    undo.capturedPiece = victim;
    undo.capturedColor = gamePosition.squareColor[t];
    undo.fromValue = gamePosition.squareValue[f];
    undo.toValue = gamePosition.squareValue[t];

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
        if (piece != PAWN) gamePosition.repetitionCounts[side][gamePosition.positionKey & 255]++;
    } else {
        EditPieceList(opponent, t, REMOVE);
        if (victim == PAWN) {
            gamePosition.pawnsOnFile[opponent][FileOf(t)]--;
            gamePosition.pawnMaterial[opponent] -= 100;
        }
        if (piece == PAWN) {
            gamePosition.pawnsOnFile[side][FileOf(f)]--;
            gamePosition.pawnsOnFile[side][FileOf(t)]++;
            positionalIncrement += DoubledPawnChange(side, f, t);
        }
        if (victim >= KNIGHT && victim <= QUEEN) gamePosition.pieceTypeCount[opponent][victim]--;
        gamePosition.material[opponent] -= pieceValue[victim];
        ToggleHash(opponent, victim, t);
        positionalIncrement += undo.toValue;
        gamePosition.squareMoveCount[t]++;
    }

    PutPiece(t, piece, side);
    gamePosition.squareValue[t] = undo.fromValue;
    const int index = gamePosition.listIndex[f];
    gamePosition.listIndex[t] = index;
    gamePosition.pieceSquares[side][index] = t;
    EmptySquare(f);

    if (piece == PAWN) {
        if (t - f == 16) gamePosition.enPassantSquare = f + 8;
        if (f - t == 16) gamePosition.enPassantSquare = f - 8;
    }

    if (node.flags & MOVE_PROMOTE) {
        const int promoted = node.flags & PROMOTION_PIECE_MASK;
        gamePosition.squarePiece[t] = promoted;
        gamePosition.pieceTypeCount[side][promoted]++;
        gamePosition.pawnsOnFile[side][FileOf(t)]--;
        gamePosition.material[side] += pieceValue[promoted] - pieceValue[PAWN];
        gamePosition.pawnMaterial[side] -= 100;
        positionalIncrement -= undo.fromValue;
    }

    if (node.flags & MOVE_EN_PASSANT) {
        ToggleEnPassantPawn(opponent, f, t, CASTLE_MAKE);
    } else {
        // The pawn leaves f even when a new piece arrives on t.
        ToggleHashPair(side, piece, f, gamePosition.squarePiece[t], t);
    }
    gamePosition.squareMoveCount[f]++;
    assert(PositionIsConsistent());
}

void RetractMove(int side, const MoveNode& node, const UndoValues& undo) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    gamePosition.movesPlayed--;
    if (node.flags & MOVE_CASTLE) {
        CastleMove(side, f, t, CASTLE_UNMAKE);
        RestoreMoveMarks(undo);
        assert(PositionIsConsistent());
        return;
    }

    const int arrived = gamePosition.squarePiece[t];
    PutPiece(f, arrived, gamePosition.squareColor[t]);
    gamePosition.squareValue[f] = undo.fromValue;
    const int index = gamePosition.listIndex[t];
    gamePosition.listIndex[f] = index;
    gamePosition.pieceSquares[side][index] = f;
    PutPiece(t, undo.capturedPiece, undo.capturedColor);
    gamePosition.squareValue[t] = undo.toValue;

    if (node.flags & MOVE_PROMOTE) {
        gamePosition.squarePiece[f] = PAWN;
        gamePosition.pieceTypeCount[side][arrived]--;
        gamePosition.pawnsOnFile[side][FileOf(t)]++;
        gamePosition.material[side] += pieceValue[PAWN] - pieceValue[arrived];
        gamePosition.pawnMaterial[side] += 100;
    }
    const int piece = gamePosition.squarePiece[f];

    const int victim = undo.capturedPiece;
    if (victim != NO_PIECE) {
        EditPieceList(undo.capturedColor, t, APPEND);
        if (victim == PAWN) {
            gamePosition.pawnsOnFile[undo.capturedColor][FileOf(t)]++;
            gamePosition.pawnMaterial[opponent] += 100;
        }
        if (piece == PAWN) {
            gamePosition.pawnsOnFile[side][FileOf(t)]--;
            gamePosition.pawnsOnFile[side][FileOf(f)]++;
        }
        if (victim >= KNIGHT && victim <= QUEEN) gamePosition.pieceTypeCount[opponent][victim]++;
        gamePosition.material[opponent] += pieceValue[victim];
        ToggleHash(opponent, victim, t);
        gamePosition.squareMoveCount[t]--;
    }

    gamePosition.squareMoveCount[f]--;
    if (node.flags & MOVE_EN_PASSANT)
        ToggleEnPassantPawn(opponent, f, t, CASTLE_UNMAKE);
    else
        ToggleHashPair(side, arrived, t, piece, f);
    if (victim == NO_PIECE && piece != PAWN) gamePosition.repetitionCounts[side][gamePosition.positionKey & 255]--;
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
        return kingFrom == kingHome[side] && gamePosition.squarePiece[kingFrom] == KING &&
               gamePosition.squarePiece[rookFrom] == ROOK && gamePosition.squareMoveCount[kingFrom] == 0 &&
               gamePosition.squareMoveCount[rookFrom] == 0 && gamePosition.squarePiece[kingTo] == NO_PIECE &&
               gamePosition.squarePiece[rookTo] == NO_PIECE && gamePosition.squarePiece[kingTo - 1] == NO_PIECE &&
               !IsSquareAttacked(kingFrom, opponent) && !IsSquareAttacked(kingTo, opponent) &&
               !IsSquareAttacked(rookTo, opponent);
    }

    if (mode == CASTLE_MAKE) {
        gamePosition.hasCastled[side] = 1;
        gamePosition.squareMoveCount[kingFrom]++;
        gamePosition.squareMoveCount[rookFrom]++;
    } else {
        gamePosition.hasCastled[side] = 0;
        gamePosition.squareMoveCount[kingFrom]--;
        gamePosition.squareMoveCount[rookFrom]--;
        int swap = kingFrom;
        kingFrom = kingTo;
        kingTo = swap;
        swap = rookFrom;
        rookFrom = rookTo;
        rookTo = swap;
    }

    EmptySquare(kingFrom);
    PutPiece(kingTo, KING, side);
    gamePosition.listIndex[kingTo] = 0;
    gamePosition.pieceSquares[side][0] = kingTo;
    const int rookIndex = gamePosition.listIndex[rookFrom];
    EmptySquare(rookFrom);
    PutPiece(rookTo, ROOK, side);
    gamePosition.listIndex[rookTo] = rookIndex;
    gamePosition.pieceSquares[side][rookIndex] = rookTo;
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
    int* list = gamePosition.pieceSquares[side];
    if (mode == REMOVE) {
        const int last = --gamePosition.lastPieceIndex[side];
        for (int i = gamePosition.listIndex[square]; i <= last; i++) {
            list[i] = list[i + 1];
            gamePosition.listIndex[list[i]] = i;
        }
    } else {
        const int last = ++gamePosition.lastPieceIndex[side];
        list[last] = square;
        gamePosition.listIndex[square] = last;
    }
}

void RecomputePositionState() {
    gamePosition.enPassantSquare = -1;
    gamePosition.positionKey = 0;
    gamePosition.positionLock = 0;
    for (int c = WHITE; c <= BLACK; c++) {
        gamePosition.material[c] = 0;
        gamePosition.pawnMaterial[c] = 0;
        gamePosition.lastPieceIndex[c] = 0;
        for (int file = 0; file < 8; file++) gamePosition.pawnsOnFile[c][file] = 0;
        for (int p = 0; p < 7; p++) gamePosition.pieceTypeCount[c][p] = 0;
    }
    for (int s = 0; s < 64; s++) {
        const int p = gamePosition.squarePiece[s];
        if (p == NO_PIECE) continue;
        const int c = gamePosition.squareColor[s];
        // A board written by hand may hold more than 16 pieces of a side;
        // the list keeps the first ones rather than run past its end.
        if (p != KING && gamePosition.lastPieceIndex[c] == 15) continue;
        const int index = p == KING ? 0 : ++gamePosition.lastPieceIndex[c];
        gamePosition.listIndex[s] = index;
        gamePosition.pieceSquares[c][index] = s;
        gamePosition.material[c] += pieceValue[p];
        if (p == PAWN) {
            gamePosition.pawnMaterial[c] += 100;
            gamePosition.pawnsOnFile[c][FileOf(s)]++;
        }
        if (p >= KNIGHT && p <= QUEEN) gamePosition.pieceTypeCount[c][p]++;
        ToggleHash(c, p, s);
    }
}
