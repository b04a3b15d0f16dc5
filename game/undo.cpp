#include "undo.h"

#include <cstdlib>

#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/position/tables.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"

namespace {
// Rank indexes, per side, of its pawns' start and of its en-passant captures.
constexpr int pawnHomeRank[2] = {1, 6};
constexpr int enPassantRank[2] = {4, 3};
constexpr int forward[2] = {1, -1};

int UnwindCastling(BoardRecord& board, const GameEntry& entry, int from, int to) {
    const int side = board.color[to];
    const int rookFrom = to > from ? from + 3 : from - 4;
    const int rookTo = to > from ? to - 1 : to + 1;
    if (entry.capturedPiece != NO_PIECE || entry.capturedColor != side || from != kingHome[side] ||
        std::abs(to - from) != 2 || board.piece[rookTo] != ROOK || board.color[rookTo] != side ||
        board.piece[rookFrom] != NO_PIECE)
        return 0;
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

int IsPawnStep(int side, int from, int to) {
    const int ranks = (RankOf(to) - RankOf(from)) * forward[side];
    const int files = std::abs(FileOf(to) - FileOf(from));
    return (ranks == 1 && files <= 1) || (ranks == 2 && files == 0 && RankOf(from) == pawnHomeRank[side]);
}

// A piece that reached the last rank from the seventh started as a pawn when
// its path, followed back through the Game List, begins on its pawns' rank.
// Every step must be a pawn's: a piece set up on that rank, or a promoted
// piece coming back to the seventh, is no pawn.
int WasPromoted(const GameEntry* list, int index, int side, int from, int to) {
    if (RankOf(from) != seventhRank[side] || !IsPawnStep(side, from, to)) return 0;
    int origin = from;
    for (int i = index - 1; i >= 1; i--) {
        if (MoveTo(list[i].move) != origin) continue;
        if (!IsPawnStep(side, MoveFrom(list[i].move), origin)) return 0;
        origin = MoveFrom(list[i].move);
    }
    return RankOf(origin) == pawnHomeRank[side];
}

// An en-passant capture is the one pawn move to another file whose entry
// records no capture; the captured pawn stood beside the origin.
int EnPassantPawnSquare(int side, int from, int to) {
    if (RankOf(from) != enPassantRank[side] || RankOf(to) != RankOf(from) + forward[side] ||
        std::abs(FileOf(to) - FileOf(from)) != 1)
        return -1;
    return RankOf(from) * 8 + FileOf(to);
}
}  // namespace

void CopyBoardRecord(BoardRecord& board) {
    for (int s = 0; s < 64; s++) {
        board.piece[s] = squarePiece[s];
        board.color[s] = squareColor[s];
        board.moveCount[s] = squareMoveCount[s];
    }
    board.hasCastled[WHITE] = hasCastled[WHITE];
    board.hasCastled[BLACK] = hasCastled[BLACK];
}

void StoreBoardRecord(const BoardRecord& board) {
    for (int s = 0; s < 64; s++) {
        squarePiece[s] = board.piece[s];
        squareColor[s] = board.color[s];
        squareMoveCount[s] = board.moveCount[s];
    }
    hasCastled[WHITE] = board.hasCastled[WHITE];
    hasCastled[BLACK] = board.hasCastled[BLACK];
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
    if (captured < NO_PIECE || captured >= KING ||
        entry.capturedColor != (captured == NO_PIECE ? NEUTRAL : otherSide[side]))
        return 0;
    const int moved = piece != KING && WasPromoted(list, index, side, from, to) ? PAWN : piece;
    int enPassantPawn = -1;
    if (moved == PAWN && FileOf(from) != FileOf(to) && captured == NO_PIECE) {
        enPassantPawn = EnPassantPawnSquare(side, from, to);
        if (enPassantPawn < 0 || board.piece[enPassantPawn] != NO_PIECE) return 0;
    }

    board.piece[from] = moved;
    board.color[from] = side;
    board.piece[to] = captured;
    board.color[to] = entry.capturedColor;
    if (captured != NO_PIECE) board.moveCount[to]--;
    board.moveCount[from]--;
    if (enPassantPawn >= 0) {
        board.piece[enPassantPawn] = PAWN;
        board.color[enPassantPawn] = otherSide[side];
    }
    return 1;
}

void TakeBackMove(WindowHandle window) {
    BoardRecord board;
    CopyBoardRecord(board);
    if (movesPlayed < 1 || !UnwindGameEntry(board, gameList, movesPlayed)) return;
    StoreBoardRecord(board);

    if (options.tcOn) movesLeft[squareColor[MoveFrom(gameList[movesPlayed].move)]] += 1;
    movesPlayed--;
    options.computerColor = otherSide[options.computerColor];
    options.opponentColor = otherSide[options.opponentColor];
    options.gameOver = 0;
    searchDepth = 0;
    RefreshBoard(window, 0, 0, 1, 0);
    RecomputePositionState();
}
