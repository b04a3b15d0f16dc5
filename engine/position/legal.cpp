#include "legal.h"

#include "attack.h"
#include "makemove.h"
#include "movegen.h"

int IsLegalMove(int side, Move move) {
    if (move == NO_MOVE) return 0;
    plyStart[1] = 0;
    GenerateAllMoves(side, 1);
    for (int i = plyStart[1]; i < plyStart[2]; i++) {
        const MoveNode node = tree[i];
        if (MakeMove(node.from, node.to) != move) continue;
        // Apply and retract leave the en-passant square to their caller.
        const int keptEnPassant = enPassantSquare;
        const int keptLastTo = lastTo;
        UndoValues undo;
        int increment = 0;
        ApplyMove(side, node, undo, increment);
        const int legal = !IsSquareAttacked(pieceSquares[side][0], otherSide[side]);
        RetractMove(side, node, undo);
        enPassantSquare = keptEnPassant;
        lastTo = keptLastTo;
        if (legal) return 1;
    }
    return 0;
}
