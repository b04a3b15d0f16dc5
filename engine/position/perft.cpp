#include "perft.h"

#include "attack.h"
#include "board.h"
#include "makemove.h"
#include "movegen.h"
#include "tables.h"

namespace {
// The pieces of the side to move that stand between their king and an
// enemy slider, each with the direction (a 10 x 12 offset) from the king.
struct Pins {
    int count = 0;
    int square[8];
    int offset[8];
};

int BoardIndex(int square) { return 21 + FileOf(square) + 10 * RankOf(square); }

// The direction from the king to a square on one of its lines, 0 off them.
int LineOffset(int king, int square) {
    const int df = FileOf(square) - FileOf(king);
    const int dr = RankOf(square) - RankOf(king);
    if (df != 0 && dr != 0 && df != dr && df != -dr) return 0;
    return (df > 0) - (df < 0) + 10 * ((dr > 0) - (dr < 0));
}

void FindPins(const Position& pos, int side, int king, Pins& pins) {
    const int* directions = stepDirections[QUEEN];
    for (int d = 0; d < 8; d++) {
        // The first four queen directions are the rook's.
        const int slider = d < 4 ? ROOK : BISHOP;
        int candidate = -1;
        for (int i = BoardIndex(king) + directions[d]; mailbox120[i] >= 0; i += directions[d]) {
            const int s = mailbox120[i];
            if (pos.squarePiece[s] == NO_PIECE) continue;
            if (pos.squareColor[s] == side) {
                if (candidate >= 0) break;
                candidate = s;
                continue;
            }
            if (candidate >= 0 && (pos.squarePiece[s] == slider || pos.squarePiece[s] == QUEEN)) {
                pins.square[pins.count] = candidate;
                pins.offset[pins.count++] = directions[d];
            }
            break;
        }
    }
}

// Whether a move of a piece other than the king keeps the king safe, known
// without making it: out of check only a pinned piece leaving its line can
// expose the king.
bool StaysOnPinLine(const Pins& pins, int king, const MoveNode& node) {
    for (int k = 0; k < pins.count; k++)
        if (pins.square[k] == node.from) return LineOffset(king, node.to) == pins.offset[k];
    return true;
}
}  // namespace

uint64_t Perft(Position& pos, MoveTree& tree, int side, int depth, int ply) {
    if (depth <= 0) return 1;
    GenerateAllMoves(pos, tree, noOrdering, side, ply);
    const int opponent = otherSide[side];
    const int king = pos.pieceSquares[side][0];
    const bool inCheck = IsSquareAttacked(pos, king, opponent) != 0;
    Pins pins;
    if (!inCheck) FindPins(pos, side, king, pins);
    uint64_t leaves = 0;
    for (int i = tree.plyStart[ply]; i < tree.plyStart[ply + 1]; i++) {
        const MoveNode& node = tree.nodes[i];
        // Moves of the king, en passant (two squares empty at once) and
        // every move out of check are tested after they are made.
        const bool tested = inCheck || node.from == king || (node.flags & MOVE_EN_PASSANT);
        if (!tested && !StaysOnPinLine(pins, king, node)) continue;
        // At the last ply a move known legal is counted, not made.
        if (depth == 1 && !tested) {
            leaves++;
            continue;
        }
        // Out of check the king hides no attack on another square, so its
        // step (castling too: the squares passed were tested) is safe when
        // the destination is not attacked.
        if (depth == 1 && !inCheck && node.from == king) {
            leaves += !IsSquareAttacked(pos, node.to, opponent);
            continue;
        }
        UndoValues undo;
        int increment;
        ApplyMove(pos, side, node, undo, increment);
        if (!tested || !IsSquareAttacked(pos, pos.pieceSquares[side][0], opponent))
            leaves += depth == 1 ? 1 : Perft(pos, tree, opponent, depth - 1, ply + 1);
        RetractMove(pos, side, node, undo);
    }
    return leaves;
}

uint64_t Perft(Position& pos, int side, int depth) {
    MoveTree tree;
    tree.plyStart[1] = 0;
    return Perft(pos, tree, side, depth, 1);
}
