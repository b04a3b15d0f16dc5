/*
 * Undoes Game List entries on a bare board record, treating each entry as a claim to be checked.
 * UnwindGameEntry reads the mover from the destination square, sends a king that went further than
 * one step to UnwindCastling, and tests other moves for geometry, empty paths and capture data.
 * Writing starts only after the last test, which is why a refused entry leaves the record as it
 * was. Entries have to be undone from the latest backwards, since each is judged against the board
 * as it stood right after it.
 */
#include "unwind.h"

#include <cstdlib>

#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/position/tables.h"

namespace {
// Rank indexes, per side, of its pawns' start, of its en-passant captures
// and of its promotions.
constexpr int pawnHomeRank[2] = {1, 6};
// White captures en passant from rank index 4 and Black from 3, the ranks where an enemy double
// step ends.
constexpr int enPassantRank[2] = {4, 3};
constexpr int lastRank[2] = {7, 0};
constexpr int forward[2] = {1, -1};

int Sign(int value) { return (value > 0) - (value < 0); }

// The rook's squares follow from the king's: from 4 to 6 puts the rook's home at 7 and its castled
// square at 5; from 4 to 2 gives 0 and 3.
int UnwindCastling(BoardRecord& board, const GameEntry& entry, int from, int to) {
    const int side = board.color[to];
    const int rookFrom = to > from ? from + 3 : from - 4;
    const int rookTo = to > from ? to - 1 : to + 1;
    // A castling entry has no captured piece but carries the mover's own colour as capturedColor,
    // where a quiet move has NEUTRAL. On the queen's side the square next to the rook's home must
    // be empty too, as the rook passes over it.
    if (entry.capturedPiece != NO_PIECE || entry.capturedColor != side || entry.promoted || from != kingHome[side] ||
        std::abs(to - from) != 2 || board.piece[rookTo] != ROOK || board.color[rookTo] != side ||
        board.piece[rookFrom] != NO_PIECE || (to < from && board.piece[to - 1] != NO_PIECE))
        return 0;
    // The side castled once, and both pieces moved from their home squares.
    if (!board.hasCastled[side] || board.moveCount[from] < 1 || board.moveCount[rookFrom] < 1) return 0;
    board.piece[from] = KING;
    board.color[from] = side;
    board.piece[rookFrom] = ROOK;
    board.color[rookFrom] = side;
    board.piece[to] = board.piece[rookTo] = NO_PIECE;
    board.color[to] = board.color[rookTo] = NEUTRAL;
    board.moveCount[from]--;
    board.moveCount[rookFrom]--;
    board.hasCastled[side] = 0;
    return 1;
}

// Whether a knight, bishop, rook, queen or king could have stepped from one
// square to the other: along its own lines, over empty squares only.
int PieceCanStep(const BoardRecord& board, int piece, int from, int to) {
    // The caller has made sure that the two squares differ, as one is occupied and the other
    // empty.
    const int files = FileOf(to) - FileOf(from);
    const int ranks = RankOf(to) - RankOf(from);
    const int across = std::abs(files);
    const int along = std::abs(ranks);
    const int straight = across == 0 || along == 0;
    const int diagonal = across == along;
    // Only a step of 1 by 2 has the product 2.
    if (piece == KNIGHT) return across * along == 2;
    if (piece == KING) return across <= 1 && along <= 1;
    if ((piece == BISHOP && !diagonal) || (piece == ROOK && !straight) || (piece == QUEEN && !diagonal && !straight))
        return 0;
    // From 0 to 18 is two ranks and two files, a step of 9, so only square 9 is tested. The line
    // check above has to come first: off a common line the steps could miss the destination.
    const int step = Sign(ranks) * 8 + Sign(files);
    for (int s = from + step; s != to; s += step)
        if (board.piece[s] != NO_PIECE) return 0;
    return 1;
}

// A pawn goes forward only: one square, two from its home rank over an empty
// square, or one diagonally to capture.
int PawnCanStep(const BoardRecord& board, int side, int from, int to, int captures) {
    // Changing file and capturing must go together: a straight capture fails just as a diagonal
    // move without one does.
    if (!IsPawnStep(side, from, to) || (FileOf(from) != FileOf(to)) != (captures != 0)) return 0;
    // Two ranks are 16 squares, and the average is the square jumped over: 12 to 28 passes 20.
    return std::abs(to - from) != 16 || board.piece[(from + to) / 2] == NO_PIECE;
}

// An en-passant capture is the one pawn move to another file whose entry
// records no capture; the captured pawn stood beside the origin, and had
// just made its double step when the record shows the move before.
int EnPassantPawnSquare(const BoardRecord& board, const GameEntry* list, int index, int side, int from, int to) {
    if (RankOf(from) != enPassantRank[side] || RankOf(to) != RankOf(from) + forward[side] ||
        std::abs(FileOf(to) - FileOf(from)) != 1)
        return -1;
    // For White from 36 to 43 the captured pawn stood on 35. That square must be empty now, and
    // the entry before must be 51 to 35; the list's first entry has none before it to compare.
    const int passed = RankOf(from) * 8 + FileOf(to);
    if (board.piece[passed] != NO_PIECE) return -1;
    if (index > 1 && list[index - 1].move != MakeMove(passed + 16 * forward[side], passed)) return -1;
    return passed;
}
}  // namespace

// Multiplying by forward makes an advance positive for both sides: Black's 52 to 36 is (4 - 6) *
// -1 = 2 ranks.
int IsPawnStep(int side, int from, int to) {
    const int ranks = (RankOf(to) - RankOf(from)) * forward[side];
    const int files = std::abs(FileOf(to) - FileOf(from));
    return (ranks == 1 && files <= 1) || (ranks == 2 && files == 0 && OnPawnHomeRank(side, from));
}

int OnPawnHomeRank(int side, int square) { return RankOf(square) == pawnHomeRank[side]; }

void CopyBoardRecord(const Position& pos, BoardRecord& board) {
    for (int s = 0; s < 64; s++) {
        board.piece[s] = pos.squarePiece[s];
        board.color[s] = pos.squareColor[s];
        board.moveCount[s] = pos.squareMoveCount[s];
    }
    board.hasCastled[WHITE] = pos.hasCastled[WHITE];
    board.hasCastled[BLACK] = pos.hasCastled[BLACK];
}

// Covers only what BoardRecord holds; TakeBackMove recomputes the rest of the position's state
// itself.
void StoreBoardRecord(Position& pos, const BoardRecord& board) {
    for (int s = 0; s < 64; s++) {
        pos.squarePiece[s] = board.piece[s];
        pos.squareColor[s] = board.color[s];
        pos.squareMoveCount[s] = board.moveCount[s];
    }
    pos.hasCastled[WHITE] = board.hasCastled[WHITE];
    pos.hasCastled[BLACK] = board.hasCastled[BLACK];
}

int UnwindGameEntry(BoardRecord& board, const GameEntry* list, int index) {
    const GameEntry& entry = list[index];
    const int from = MoveFrom(entry.move);
    const int to = MoveTo(entry.move);
    const int piece = board.piece[to];
    const int side = board.color[to];
    if (piece == NO_PIECE || side == NEUTRAL || board.piece[from] != NO_PIECE) return 0;
    if (piece == KING && kingDistance[to][from] > 1) return UnwindCastling(board, entry, from, to);

    const int captured = entry.capturedPiece;
    // A king can't have been captured, and the captured colour has to agree with the captured
    // piece. The counts must be at least 1 because they are lowered below.
    if (captured < NO_PIECE || captured >= KING ||
        entry.capturedColor != (captured == NO_PIECE ? NEUTRAL : otherSide[side]) || board.moveCount[from] < 1 ||
        (captured != NO_PIECE && board.moveCount[to] < 1))
        return 0;
    if (entry.promoted && (piece == PAWN || piece == KING || RankOf(to) != lastRank[side])) return 0;
    // A promoted piece goes back to its origin as a pawn and is checked by pawn rules.
    const int moved = entry.promoted ? PAWN : piece;
    int enPassantPawn = -1;
    if (moved == PAWN && FileOf(from) != FileOf(to) && captured == NO_PIECE) {
        enPassantPawn = EnPassantPawnSquare(board, list, index, side, from, to);
        if (enPassantPawn < 0) return 0;
    }
    if (moved == PAWN ? !PawnCanStep(board, side, from, to, captured != NO_PIECE || enPassantPawn >= 0)
                      : !PieceCanStep(board, moved, from, to))
        return 0;

    board.piece[from] = moved;
    board.color[from] = side;
    // Without a capture this writes NO_PIECE and NEUTRAL, which empties the square.
    board.piece[to] = captured;
    board.color[to] = entry.capturedColor;
    // Move counts belong to squares, not pieces: the origin gives one back for the move, the
    // destination only for a capture.
    if (captured != NO_PIECE) board.moveCount[to]--;
    board.moveCount[from]--;
    if (enPassantPawn >= 0) {
        board.piece[enPassantPawn] = PAWN;
        board.color[enPassantPawn] = otherSide[side];
    }
    return 1;
}
