/*
 * Finds legal moves by trying them: the generator fills a local tree, and LeavesKingSafe makes
 * each move on the position, tests the king and takes the move back. IsLegalMove and HasLegalMove
 * build on the list LegalMoves returns. The king test reads slot 0 of the side's piece list, so
 * the side must have a king.
 */
#include "legal.h"

#include "attack.h"
#include "makemove.h"
#include "movegen.h"

int LeavesKingSafe(Position& pos, int side, const MoveNode& node) {
    UndoValues undo;
    int increment = 0;
    ApplyMove(pos, side, node, undo, increment);
    // Slot 0 is read after the move, so a king move is tested on its new square.
    const int safe = !IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]);
    RetractMove(pos, side, node, undo);
    return safe;
}

int InCheck(const Position& pos, int side) { return IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]); }

int LegalMoves(Position& pos, int side, MoveNode* moves) {
    // A tree of its own, so that any search's lists stay as they are.
    MoveTree tree;
    tree.plyStart[1] = 0;
    GenerateAllMoves(pos, tree, noOrdering, side, 1);
    int count = 0;
    for (int i = tree.plyStart[1]; i < tree.plyStart[2] && count < MAX_LEGAL_MOVES; i++)
        if (LeavesKingSafe(pos, side, tree.nodes[i])) moves[count++] = tree.nodes[i];
    return count;
}

int IsLegalMove(Position& pos, int side, Move move) {
    if (move == NO_MOVE) return 0;
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    // The whole value is compared, so a line move that carries promotion bits has to pass through
    // MoveCode first.
    for (int i = 0; i < count; i++)
        if (MakeMove(moves[i].from, moves[i].to) == move) return 1;
    return 0;
}

int HasLegalMove(Position& pos, int side) {
    MoveNode moves[MAX_LEGAL_MOVES];
    return LegalMoves(pos, side, moves) > 0;
}
