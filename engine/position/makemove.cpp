/*
 * Makes moves on a Position and takes them back, keeping board, piece lists, counts, material,
 * bitboards and both hash words in step. ApplyMove logs the move in gameList, saves in UndoValues
 * what the board will no longer show, and updates the rest incrementally; RetractMove reverses
 * this and needs the same node and undo values, latest move first. Castling goes through
 * CastleMove, while en passant changes the board and has RecomputePositionState rebuild the
 * derived state. ApplyMove does not test legality; CanCastle answers that question for castling.
 */
#include "makemove.h"

#include <cassert>

#include "attack.h"
#include "check.h"
#include "tables.h"

// A counter is picked by the low eight bits of positionKey, so positions that agree in them share
// one.
void ClearRepetitionCounts(Position& pos) {
    for (int side = WHITE; side <= BLACK; side++)
        for (int i = 0; i < 256; i++) pos.repetitionCounts[side][i] = 0;
}

void RestartDrawCountsAfter(Position& pos, int to, int flags) {
    // The move must already be made, so that to holds the piece that arrived. A promotion no
    // longer shows a pawn there, hence its flag; an en-passant capture does show one.
    if (pos.squarePiece[to] != PAWN && !(flags & (MOVE_PROMOTE | MOVE_CAPTURE | MOVE_CASTLE))) return;
    pos.fiftyMoveBase = pos.movesPlayed;
    ClearRepetitionCounts(pos);
}

namespace {
constexpr int REMOVE = 1;
constexpr int APPEND = 0;
constexpr int DOUBLED_PAWN = 15;

inline void ToggleHash(Position& pos, int color, int piece, int square) {
    const PieceSquareKey& word = pieceSquareKeys[color][piece][square];
    pos.positionKey ^= word.key;
    pos.positionLock ^= word.lock;
}

// A piece leaves one square and a piece of the same colour (itself, or what
// it promotes to) arrives on another.
inline void ToggleHashPair(Position& pos, int color, int leaving, int from, int arriving, int to) {
    const PieceSquareKey& out = pieceSquareKeys[color][leaving][from];
    const PieceSquareKey& in = pieceSquareKeys[color][arriving][to];
    pos.positionKey ^= out.key ^ in.key;
    pos.positionLock ^= out.lock ^ in.lock;
}

// A piece comes onto the square or leaves it.
inline void ToggleSquareBit(Position& pos, int color, int piece, int square) {
    pos.sideSquares[color] ^= SquareBit(square);
    pos.kindSquares[piece] ^= SquareBit(square);
}

inline void MoveSquareBits(Position& pos, int color, int piece, int from, int to) {
    // These are XORs, so their order does not matter: when a rook takes a rook, RetractMove can
    // move the bits back before it restores the victim's.
    const Bitboard both = SquareBit(from) | SquareBit(to);
    pos.sideSquares[color] ^= both;
    pos.kindSquares[piece] ^= both;
}

// A promotion made or taken back: the piece on the square changes kind.
inline void ChangeKindBit(Position& pos, int square, int was, int becomes) {
    pos.kindSquares[was] ^= SquareBit(square);
    pos.kindSquares[becomes] ^= SquareBit(square);
}

inline void EmptySquare(Position& pos, int square) {
    pos.squarePiece[square] = NO_PIECE;
    pos.squareColor[square] = NEUTRAL;
}

inline void PutPiece(Position& pos, int square, int piece, int color) {
    pos.squarePiece[square] = piece;
    pos.squareColor[square] = color;
}

// The score change when a pawn captures from file f to file t: doubling
// its pawns costs, undoubling gains.
inline int DoubledPawnChange(const Position& pos, int side, int from, int to) {
    // Expects pawnsOnFile to hold the counts after the capture, so the file left had b + 1 pawns
    // before. A lone pawn joining a file with one pawn gives a = 2, b = 0 and -15; a doubled pawn
    // going to an empty file gives a = 1, b = 1 and +15.
    const int* files = pos.pawnsOnFile[side];
    const int a = files[FileOf(to)];
    const int b = files[FileOf(from)];
    if (a > b + 1) return -DOUBLED_PAWN;
    if (a < b + 1) return DOUBLED_PAWN;
    const int file = FileOf(to);
    // Neither doubled nor undoubled: the pawn still costs 15 if the file beyond has no pawn of its
    // side. From e to d that file is 2 * 3 - 4 = 2, the c-file. Testing the edge files first keeps
    // the index within 0 to 7.
    if (file == 0 || file == 7 || files[2 * file - FileOf(from)] == 0) return -DOUBLED_PAWN;
    return 0;
}

void RestoreMoveMarks(Position& pos, const UndoValues& undo) {
    pos.enPassantSquare = undo.enPassantSquare;
    pos.lastTo = undo.lastTo;
}
}  // namespace

void ApplyMove(Position& pos, int side, const MoveNode& node, UndoValues& undo, int& positionalIncrement) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    // The count is raised before use, so move n is stored in gameList[n] and entry 0 holds no
    // move.
    GameEntry& entry = pos.gameList[++pos.movesPlayed];
    undo.enPassantSquare = pos.enPassantSquare;
    undo.lastTo = pos.lastTo;
    pos.enPassantSquare = -1;
    pos.lastTo = t;
    positionalIncrement = 0;
    entry.move = MakeMove(f, t);
    entry.promoted = (node.flags & MOVE_PROMOTE) != 0;

    const int piece = pos.squarePiece[f];
    const int victim = pos.squarePiece[t];
    undo.capturedPiece = victim;
    undo.capturedColor = pos.squareColor[t];
    undo.fromValue = pos.squareValue[f];
    undo.toValue = pos.squareValue[t];

    if (node.flags & MOVE_CASTLE) {
        entry.capturedPiece = NO_PIECE;
        // The mover's own colour marks castling: a quiet move stores NEUTRAL here and a capture
        // the opponent's colour.
        entry.capturedColor = side;
        CastleMove(pos, side, f, t, CASTLE_MAKE);
        assert(PositionIsConsistent(pos));
        return;
    }
    entry.capturedPiece = victim;
    entry.capturedColor = undo.capturedColor;

    if (victim == NO_PIECE) {
        // The key is still that of the position before the move. RetractMove restores the key
        // before it lowers the counter, so both reach the same entry.
        if (piece != PAWN) pos.repetitionCounts[side][pos.positionKey & 255]++;
    } else {
        // Must come before the piece is moved, which overwrites listIndex[t]. An en-passant
        // capture finds t empty and skips this block; the rebuild at the end corrects its counts.
        EditPieceList(pos, opponent, t, REMOVE);
        if (victim == PAWN) {
            pos.pawnsOnFile[opponent][FileOf(t)]--;
            pos.pawnMaterial[opponent] -= 100;
        }
        if (piece == PAWN) {
            pos.pawnsOnFile[side][FileOf(f)]--;
            pos.pawnsOnFile[side][FileOf(t)]++;
            positionalIncrement += DoubledPawnChange(pos, side, f, t);
        }
        if (victim >= KNIGHT && victim <= QUEEN) pos.pieceTypeCount[opponent][victim]--;
        pos.material[opponent] -= pieceValue[victim];
        ToggleHash(pos, opponent, victim, t);
        ToggleSquareBit(pos, opponent, victim, t);
        positionalIncrement += undo.toValue;
        // A capture on a rook's home square thus rules out castling with that corner, even if
        // another rook stands there later.
        pos.squareMoveCount[t]++;
    }

    PutPiece(pos, t, piece, side);
    pos.squareValue[t] = undo.fromValue;
    const int index = pos.listIndex[f];
    pos.listIndex[t] = index;
    pos.pieceSquares[side][index] = t;
    EmptySquare(pos, f);
    MoveSquareBits(pos, side, piece, f, t);

    if (piece == PAWN) {
        // e2 to e4 is 12 to 28 and leaves 20, the square passed over.
        if (t - f == 16) pos.enPassantSquare = f + 8;
        if (f - t == 16) pos.enPassantSquare = f - 8;
    }

    if (node.flags & MOVE_PROMOTE) {
        const int promoted = node.flags & PROMOTION_PIECE_MASK;
        ChangeKindBit(pos, t, PAWN, promoted);
        pos.squarePiece[t] = promoted;
        pos.pieceTypeCount[side][promoted]++;
        pos.pawnsOnFile[side][FileOf(t)]--;
        pos.material[side] += pieceValue[promoted] - pieceValue[PAWN];
        pos.pawnMaterial[side] -= 100;
        // The pawn's square value is given up; the material gained is not part of
        // positionalIncrement.
        positionalIncrement -= undo.fromValue;
    }

    // The rebuild already yields the new hash, so the pair toggle must not run as well.
    if (node.flags & MOVE_EN_PASSANT) {
        ToggleEnPassantPawn(pos, opponent, f, t, CASTLE_MAKE);
    } else {
        // The pawn leaves f even when a new piece arrives on t.
        ToggleHashPair(pos, side, piece, f, pos.squarePiece[t], t);
    }
    pos.squareMoveCount[f]++;
    assert(PositionIsConsistent(pos));
}

void RetractMove(Position& pos, int side, const MoveNode& node, const UndoValues& undo) {
    const int f = node.from;
    const int t = node.to;
    const int opponent = otherSide[side];
    pos.movesPlayed--;
    if (node.flags & MOVE_CASTLE) {
        CastleMove(pos, side, f, t, CASTLE_UNMAKE);
        RestoreMoveMarks(pos, undo);
        assert(PositionIsConsistent(pos));
        return;
    }

    const int arrived = pos.squarePiece[t];
    PutPiece(pos, f, arrived, pos.squareColor[t]);
    pos.squareValue[f] = undo.fromValue;
    const int index = pos.listIndex[t];
    pos.listIndex[f] = index;
    pos.pieceSquares[side][index] = f;
    PutPiece(pos, t, undo.capturedPiece, undo.capturedColor);
    pos.squareValue[t] = undo.toValue;
    MoveSquareBits(pos, side, arrived, t, f);

    if (node.flags & MOVE_PROMOTE) {
        ChangeKindBit(pos, f, arrived, PAWN);
        pos.squarePiece[f] = PAWN;
        pos.pieceTypeCount[side][arrived]--;
        pos.pawnsOnFile[side][FileOf(t)]++;
        pos.material[side] += pieceValue[PAWN] - pieceValue[arrived];
        pos.pawnMaterial[side] += 100;
    }
    // Read after a promotion has been undone, so that it is the pawn again and the file counts
    // below are put right.
    const int piece = pos.squarePiece[f];

    const int victim = undo.capturedPiece;
    if (victim != NO_PIECE) {
        // The victim goes to the end of the list, not to the slot it had. Making and retracting a
        // capture can therefore reorder pieceSquares, and a loop over the list by index cannot
        // count on the same order afterwards.
        EditPieceList(pos, undo.capturedColor, t, APPEND);
        ToggleSquareBit(pos, undo.capturedColor, victim, t);
        if (victim == PAWN) {
            pos.pawnsOnFile[undo.capturedColor][FileOf(t)]++;
            pos.pawnMaterial[opponent] += 100;
        }
        if (piece == PAWN) {
            pos.pawnsOnFile[side][FileOf(t)]--;
            pos.pawnsOnFile[side][FileOf(f)]++;
        }
        if (victim >= KNIGHT && victim <= QUEEN) pos.pieceTypeCount[opponent][victim]++;
        pos.material[opponent] += pieceValue[victim];
        ToggleHash(pos, opponent, victim, t);
        pos.squareMoveCount[t]--;
    }

    pos.squareMoveCount[f]--;
    if (node.flags & MOVE_EN_PASSANT)
        ToggleEnPassantPawn(pos, opponent, f, t, CASTLE_UNMAKE);
    else
        ToggleHashPair(pos, side, arrived, t, piece, f);
    if (victim == NO_PIECE && piece != PAWN) pos.repetitionCounts[side][pos.positionKey & 255]--;
    // Last: an en-passant capture's board state is recomputed above.
    RestoreMoveMarks(pos, undo);
    assert(PositionIsConsistent(pos));
}

int CanCastle(const Position& pos, int side, int kingFrom, int kingTo) {
    const bool kingSide = kingTo > kingFrom;
    const int rookFrom = kingSide ? kingFrom + 3 : kingFrom - 4;
    const int rookTo = kingSide ? kingTo - 1 : kingTo + 1;
    // The home square is tested first: only from there are the other
    // squares on the board. (An enemy rook on the corner, with the squares
    // between empty, attacks the king, so its colour needs no test.)
    const int opponent = otherSide[side];
    // On White's queen side the king goes 4 to 2, the rook 0 to 3, and kingTo - 1 is b1, which
    // must be empty but may be attacked. On the king side kingTo - 1 is rookTo again.
    return kingFrom == kingHome[side] && pos.squarePiece[kingFrom] == KING && pos.squarePiece[rookFrom] == ROOK &&
           pos.squareMoveCount[kingFrom] == 0 && pos.squareMoveCount[rookFrom] == 0 &&
           pos.squarePiece[kingTo] == NO_PIECE && pos.squarePiece[rookTo] == NO_PIECE &&
           pos.squarePiece[kingTo - 1] == NO_PIECE && !IsSquareAttacked(pos, kingFrom, opponent) &&
           !IsSquareAttacked(pos, kingTo, opponent) && !IsSquareAttacked(pos, rookTo, opponent);
}

int CastleMove(Position& pos, int side, int kingFrom, int kingTo, int mode) {
    const bool kingSide = kingTo > kingFrom;
    int rookFrom = kingSide ? kingFrom + 3 : kingFrom - 4;
    int rookTo = kingSide ? kingTo - 1 : kingTo + 1;

    if (mode == CASTLE_MAKE) {
        pos.hasCastled[side] = 1;
        pos.squareMoveCount[kingFrom]++;
        pos.squareMoveCount[rookFrom]++;
    } else {
        pos.hasCastled[side] = 0;
        pos.squareMoveCount[kingFrom]--;
        pos.squareMoveCount[rookFrom]--;
        // Swapping the ends lets the code below serve both modes: White's king side, 4 to 6 and 7
        // to 5, becomes 6 to 4 and 5 to 7. The rook's squares must be derived before the swap,
        // from the direction of the original move.
        int swap = kingFrom;
        kingFrom = kingTo;
        kingTo = swap;
        swap = rookFrom;
        rookFrom = rookTo;
        rookTo = swap;
    }

    EmptySquare(pos, kingFrom);
    PutPiece(pos, kingTo, KING, side);
    pos.listIndex[kingTo] = 0;
    pos.pieceSquares[side][0] = kingTo;
    const int rookIndex = pos.listIndex[rookFrom];
    EmptySquare(pos, rookFrom);
    PutPiece(pos, rookTo, ROOK, side);
    pos.listIndex[rookTo] = rookIndex;
    pos.pieceSquares[side][rookIndex] = rookTo;
    ToggleHashPair(pos, side, KING, kingFrom, KING, kingTo);
    ToggleHashPair(pos, side, ROOK, rookFrom, ROOK, rookTo);
    MoveSquareBits(pos, side, KING, kingFrom, kingTo);
    MoveSquareBits(pos, side, ROOK, rookFrom, rookTo);
    return 1;
}

void ToggleEnPassantPawn(Position& pos, int capturedSide, int from, int to, int mode) {
    // The captured pawn stands just behind the destination: e5 takes d6 is 36 to 43, so the square
    // is 35, d5.
    const int square = to > from ? to - 8 : to + 8;
    if (mode == CASTLE_MAKE)
        EmptySquare(pos, square);
    else
        PutPiece(pos, square, PAWN, capturedSide);
    RecomputePositionState(pos);
}

void EditPieceList(Position& pos, int side, int square, int mode) {
    int* list = pos.pieceSquares[side];
    if (mode == REMOVE) {
        const int last = --pos.lastPieceIndex[side];
        // Shifts the later entries down and keeps their order. Removing slot 2 when the last is 4
        // copies slots 3 and 4 into 2 and 3; last is already 3, so list[i + 1] stays inside the
        // old list. Removing the final entry shifts nothing.
        for (int i = pos.listIndex[square]; i <= last; i++) {
            list[i] = list[i + 1];
            pos.listIndex[list[i]] = i;
        }
    } else {
        const int last = ++pos.lastPieceIndex[side];
        list[last] = square;
        pos.listIndex[square] = last;
    }
}

// Works from squarePiece and squareColor alone and lists the pieces in square order, the king in
// slot 0. Move counts, square values, castled marks, lastTo and the draw counters are left as they
// are. enPassantSquare is cleared, so a caller that needs it must set it afterwards.
void RecomputePositionState(Position& pos) {
    pos.enPassantSquare = -1;
    pos.positionKey = 0;
    pos.positionLock = 0;
    // The bitboards must start at 0, because the loop below sets their bits by XOR.
    for (Bitboard& b : pos.sideSquares) b = 0;
    for (Bitboard& b : pos.kindSquares) b = 0;
    for (int c = WHITE; c <= BLACK; c++) {
        pos.material[c] = 0;
        pos.pawnMaterial[c] = 0;
        pos.lastPieceIndex[c] = 0;
        for (int file = 0; file < 8; file++) pos.pawnsOnFile[c][file] = 0;
        for (int p = 0; p < 7; p++) pos.pieceTypeCount[c][p] = 0;
    }
    for (int s = 0; s < 64; s++) {
        const int p = pos.squarePiece[s];
        if (p == NO_PIECE) continue;
        const int c = pos.squareColor[s];
        ToggleSquareBit(pos, c, p, s);
        // A board written by hand may hold more than 16 pieces of a side;
        // the list keeps the first ones rather than run past its end.
        if (p != KING && pos.lastPieceIndex[c] == 15) continue;
        const int index = p == KING ? 0 : ++pos.lastPieceIndex[c];
        pos.listIndex[s] = index;
        pos.pieceSquares[c][index] = s;
        pos.material[c] += pieceValue[p];
        if (p == PAWN) {
            pos.pawnMaterial[c] += 100;
            pos.pawnsOnFile[c][FileOf(s)]++;
        }
        if (p >= KNIGHT && p <= QUEEN) pos.pieceTypeCount[c][p]++;
        ToggleHash(pos, c, p, s);
    }
}
