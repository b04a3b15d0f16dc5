#include "drawcounts.h"

#include <cstdint>

#include "../engine/position/board.h"
#include "../engine/position/makemove.h"
#include "../engine/position/tables.h"
#include "../engine/search/repetition.h"
#include "unwind.h"

namespace {
// The position key of a board, as RecomputePositionState makes it.
uint32_t BoardKey(const BoardRecord& board) {
    uint32_t key = 0;
    for (int s = 0; s < 64; s++)
        if (board.piece[s] != NO_PIECE) key ^= pieceSquareKeys[board.color[s]][board.piece[s]][s].key;
    return key;
}

// A pawn move, capture or castling: no position before it can come back.
int IsIrreversible(const BoardRecord& board, const GameEntry& entry) {
    const int from = MoveFrom(entry.move);
    const int to = MoveTo(entry.move);
    const int piece = board.piece[to];
    return entry.capturedPiece != NO_PIECE || entry.promoted || piece == PAWN ||
           (piece == KING && kingDistance[to][from] > 1);
}
}  // namespace

void RebuildDrawCounts(Position& pos) {
    BoardRecord board;
    CopyBoardRecord(pos, board);
    ClearRepetitionCounts(pos);
    pos.fiftyMoveBase = pos.recordStartBase;
    // Walking back, each reversible move is counted under the position it
    // was made from, as ApplyMove counts it.
    for (int i = pos.movesPlayed; i >= 1; i--) {
        if (IsIrreversible(board, pos.gameList[i])) {
            pos.fiftyMoveBase = i;
            return;
        }
        const int side = board.color[MoveTo(pos.gameList[i].move)];
        if (!UnwindGameEntry(board, pos.gameList, i)) return;
        pos.repetitionCounts[side][BoardKey(board) & 0xFF]++;
    }
}
