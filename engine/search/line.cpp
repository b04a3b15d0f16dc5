/*
 * Turns a search's raw line into moves playable from the root by replaying it on the position
 * itself, matching each move against the legal ones. A mate line that stops early is continued
 * with table moves and forced replies. Every move is then retracted, so the caller's position
 * comes back as it was.
 */
#include "line.h"

#include <cstdlib>

#include "../position/legal.h"
#include "../position/makemove.h"
#include "state.h"
#include "ttable.h"

namespace {
// The plies a mate score puts the mate at; other scores leave the line its length.
int LastPly(int score) {
    if (!IsMateScore(score)) return PLY_TABLE_SIZE - 2;
    // SCORE_MATE - 3, or its negative, gives 3 plies. The cap leaves room in settled for the
    // closing NO_MOVE at length + 1.
    const int plies = SCORE_MATE - std::abs(score);
    return plies < 0 ? 0 : plies < PLY_TABLE_SIZE - 2 ? plies : PLY_TABLE_SIZE - 2;
}
}  // namespace

int FindLineMove(const MoveNode* moves, int count, Move move) {
    const int promotion = LinePromotion(move) != NO_PIECE ? LinePromotion(move) : QUEEN;
    for (int i = 0; i < count; i++) {
        if (MakeMove(moves[i].from, moves[i].to) != MoveCode(move)) continue;
        // Promotions on the same squares differ only in their piece, so squares alone would pick
        // the wrong one.
        if ((moves[i].flags & MOVE_PROMOTE) && (moves[i].flags & PROMOTION_PIECE_MASK) != promotion) continue;
        return i;
    }
    return -1;
}

void SettleLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, Move* settled) {
    const int keptEnPassant = pos.enPassantSquare;
    const int keptLastTo = pos.lastTo;
    const int lastPly = LastPly(score);
    MoveNode played[PLY_TABLE_SIZE];
    UndoValues undo[PLY_TABLE_SIZE];
    int mover = side;
    int reversible = ctx.reversibleMoves[1];
    int fromSearch = 1;
    int known = 0;
    int ply = 0;
    while (ply < lastPly) {
        MoveNode moves[MAX_LEGAL_MOVES];
        const int count = LegalMoves(pos, mover, moves);
        fromSearch = fromSearch && line[ply + 1] != NO_MOVE;
        int chosen = fromSearch ? FindLineMove(moves, count, line[ply + 1]) : -1;
        // Past the search's line a mate is followed through the table's
        // moves and the forced replies.
        if (!fromSearch && IsMateScore(score))
            chosen = count == 1 ? 0 : FindLineMove(moves, count, ctx.table->StoredMove(pos, mover));
        // A line move that is not legal ends here too: fromSearch is still set, so the table is
        // not asked.
        if (chosen < 0) break;
        const MoveNode& node = moves[chosen];
        // Read before ApplyMove, while the target square still shows what is captured.
        const int resets = pos.squarePiece[node.from] == PAWN || pos.squarePiece[node.to] != NO_PIECE;
        reversible = resets ? 0 : reversible + 1;
        int increment;
        ApplyMove(pos, mover, node, undo[ply], increment);
        played[ply++] = node;
        if (fromSearch) known = ply;
        mover = otherSide[mover];
        if (reversible >= FIFTY_MOVE_HALFMOVES) break;
    }
    // What the table adds stands only when it reaches the mate.
    const int length = ply > known && InCheck(pos, mover) && !HasLegalMove(pos, mover) ? ply : known;
    for (int k = 0; k < length; k++) settled[k + 1] = LineMove(played[k].from, played[k].to, played[k].flags);
    settled[length + 1] = NO_MOVE;
    // Undone last move first, since each undo record fits only the position its move left.
    while (ply > 0) {
        mover = otherSide[mover];
        ply--;
        RetractMove(pos, mover, played[ply], undo[ply]);
    }
    pos.enPassantSquare = keptEnPassant;
    pos.lastTo = keptLastTo;
}
