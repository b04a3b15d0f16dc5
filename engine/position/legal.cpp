#include "legal.h"

#include <cstring>

#include "attack.h"
#include "makemove.h"
#include "movegen.h"

int LeavesKingSafe(Position& pos, int side, const MoveNode& node) {
    UndoValues undo;
    int increment = 0;
    ApplyMove(pos, side, node, undo, increment);
    const int safe = !IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]);
    RetractMove(pos, side, node, undo);
    return safe;
}

namespace {
// A ply no search reaches, listed at the end of the Tree: the search's lists
// at the lower plies stay intact.
constexpr int LEGAL_PLY = PLY_TABLE_SIZE - 1;
constexpr int LEGAL_LIST_START = TREE_SIZE - MAX_LEGAL_MOVES - 64;
}  // namespace

int InCheck(const Position& pos, int side) { return IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]); }

int LegalMoves(Position& pos, int side, MoveNode* moves) {
    static MoveNode keptNodes[TREE_SIZE - LEGAL_LIST_START];
    const int keptStart = plyStart[LEGAL_PLY];
    const int keptEnd = plyStart[LEGAL_PLY + 1];
    Move keptPreferred[5];
    std::memcpy(keptPreferred, preferredMoves, sizeof keptPreferred);
    std::memcpy(keptNodes, tree + LEGAL_LIST_START, sizeof keptNodes);

    plyStart[LEGAL_PLY] = LEGAL_LIST_START;
    GenerateAllMoves(pos, side, LEGAL_PLY);
    const int first = plyStart[LEGAL_PLY];
    const int last = plyStart[LEGAL_PLY + 1];
    MoveNode pseudo[TREE_SIZE - LEGAL_LIST_START];
    const int pseudoCount = last - first;
    std::memcpy(pseudo, tree + first, sizeof(MoveNode) * static_cast<size_t>(pseudoCount));

    std::memcpy(tree + LEGAL_LIST_START, keptNodes, sizeof keptNodes);
    plyStart[LEGAL_PLY] = keptStart;
    plyStart[LEGAL_PLY + 1] = keptEnd;
    std::memcpy(preferredMoves, keptPreferred, sizeof keptPreferred);

    int count = 0;
    for (int i = 0; i < pseudoCount && count < MAX_LEGAL_MOVES; i++)
        if (LeavesKingSafe(pos, side, pseudo[i])) moves[count++] = pseudo[i];
    return count;
}

int IsLegalMove(Position& pos, int side, Move move) {
    if (move == NO_MOVE) return 0;
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    for (int i = 0; i < count; i++)
        if (MakeMove(moves[i].from, moves[i].to) == move) return 1;
    return 0;
}

int HasLegalMove(Position& pos, int side) {
    MoveNode moves[MAX_LEGAL_MOVES];
    return LegalMoves(pos, side, moves) > 0;
}
