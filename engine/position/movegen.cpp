/*
 * Lists a ply's pseudo-legal moves in a MoveTree by walking square chains from precomputed tables,
 * scoring each so that BringBestToFront can pick them in turn. A MoveWriter loads the list's end
 * from plyStart when built and stores it back when destroyed, so the new length shows only then.
 * GenerateAllMoves and GenerateCaptures empty the list first, while AddMove and GeneratePieceMoves
 * extend what is there. Whether a move leaves the king attacked is not tested here; Perft does
 * that for itself.
 */
#include "movegen.h"

#include "makemove.h"
#include "tables.h"

const MoveOrdering noOrdering = {};

namespace {
// The first slot outweighs a whole History count, which is a byte and so at most 255; the other
// four add 60 or less and can be overtaken by it.
constexpr int preferredBonus[PREFERRED_SLOTS] = {2000, 60, 50, 40, 30};
// Taken off every score Add gives, which leaves their order among themselves unchanged. Capture's
// scores go without it, so the two kinds cannot be compared.
constexpr int ORDER_OFFSET = 20000;

// A ply whose list would end past plyStart, or read past the per-ply
// tables, gets no list at all; the search's depth cap keeps plies far below.
inline bool PlyFits(int ply) { return static_cast<unsigned>(ply) < static_cast<unsigned>(PLY_TABLE_SIZE); }

// Appends to one ply's list. It works on local copies of the list end, the
// preferred moves and the History half, and never writes past the tree:
// once the tree is full further moves are dropped.
struct MoveWriter {
    const Position& pos;
    MoveTree& tree;
    int ply;
    int end;
    int opponent;
    const uint8_t* history;
    // The preferred moves in their order, the empty slots left out: no move matches one.
    Move preferred[PREFERRED_SLOTS];
    int preferredBonusOf[PREFERRED_SLOTS];
    int preferredCount = 0;

    MoveWriter(const Position& pos_, MoveTree& tree_, const MoveOrdering& order, int ply_, int opponent_)
        : pos(pos_), tree(tree_), ply(ply_), end(tree_.plyStart[ply_ + 1]), opponent(opponent_),
          history(order.history + (opponent_ == WHITE ? 4096 : 0)) {
        for (int slot = 0; slot < PREFERRED_SLOTS; slot++)
            if (order.preferred[slot] != NO_MOVE) {
                preferred[preferredCount] = order.preferred[slot];
                preferredBonusOf[preferredCount++] = preferredBonus[slot];
            }
    }
    ~MoveWriter() { tree.plyStart[ply + 1] = end; }

    void Append(int from, int to, int score, int flags) {
        if (end >= TREE_SIZE) return;
        MoveNode& node = tree.nodes[end++];
        node.from = from;
        node.to = to;
        node.score = score;
        node.reply = NO_MOVE;
        node.flags = flags;
    }

    // The ordering score of a move and its promotions (AddMove).
    void Add(int from, int to, int flags, int piece) {
        const Move move = MakeMove(from, to);
        int s = 0;
        // The first matching slot wins, so a move held in two slots gets only the larger bonus.
        for (int k = 0; k < preferredCount; k++)
            if (preferred[k] == move) {
                s = preferredBonusOf[k];
                break;
            }
        s += history[from * 64 + to];
        if (pos.squareColor[to] != NEUTRAL) {
            if (to == pos.lastTo) s += 500;
            s += pieceValue[pos.squarePiece[to]] - piece;
        }
        if (piece == PAWN) {
            const int rank = RankOf(to);
            // A promotion becomes four entries, the bishop's being the one appended at the end of
            // the function. With no bonus and a zero History count, a quiet promotion scores 800 -
            // 20000 = -19200 for the queen, -19400 for the knight, -19450 for the rook and -19500
            // for the bishop.
            if (rank == 0 || rank == 7) {
                flags |= MOVE_PROMOTE;
                s += 800;
                Append(from, to, s - ORDER_OFFSET, flags | QUEEN);
                Append(from, to, s - 200 - ORDER_OFFSET, flags | KNIGHT);
                Append(from, to, s - 250 - ORDER_OFFSET, flags | ROOK);
                s -= 300;
                flags |= BISHOP;
            } else if (rank == 1 || rank == 6) {
                flags |= MOVE_PAWN_TO_SEVENTH;
                s += 600;
            }
        }
        Append(from, to, s - ORDER_OFFSET, flags);
    }

    void PieceMoves(int square, int side) {
        const int piece = pos.squarePiece[square];
        const int t = stepTypeOf[side][piece];
        // From an empty square next carries on along the chain; from an occupied one skip passes
        // over what the blocker hides. Both lead back to the starting square in the end, which is
        // how the loops stop.
        const uint8_t* next = rayNext[t][square];
        const uint8_t* skip = raySkip[t][square];
        if (piece == PAWN) {
            const int u = next[square];
            if (pos.squarePiece[u] == NO_PIECE) {
                Add(square, u, 0, PAWN);
                // No rank is tested for the double step: where a pawn has none, the table must
                // name an occupied square here, such as the pawn's own.
                const int v = next[u];
                if (pos.squarePiece[v] == NO_PIECE) Add(square, v, 0, PAWN);
            }
            for (int c = skip[square]; c != square; c = skip[c]) {
                if (pos.squareColor[c] == opponent)
                    Add(square, c, MOVE_CAPTURE, PAWN);
                else if (c == pos.enPassantSquare)
                    Add(square, c, MOVE_CAPTURE | MOVE_EN_PASSANT, PAWN);
            }
            return;
        }
        int u = next[square];
        do {
            if (pos.squarePiece[u] == NO_PIECE) {
                Add(square, u, 0, piece);
                u = next[u];
            } else {
                if (pos.squareColor[u] == opponent) Add(square, u, MOVE_CAPTURE, piece);
                u = skip[u];
            }
        } while (u != square);
    }

    // Captures for the capture-only generator: the victim's value less the
    // attacker's code, so bigger victims come first and, among equal
    // victims, cheaper attackers.
    void Capture(int from, int to, int attacker) {
        Append(from, to, pieceValue[pos.squarePiece[to]] - attacker, MOVE_CAPTURE);
    }
};
}  // namespace

void AddMove(const Position& pos, MoveTree& tree, const MoveOrdering& order, int ply, int from, int to, int flags,
             int opponent) {
    if (!PlyFits(ply)) return;
    // The temporary writer is destroyed at the end of this statement, which is what records the
    // lengthened list.
    MoveWriter(pos, tree, order, ply, opponent).Add(from, to, flags, pos.squarePiece[from]);
}

void GeneratePieceMoves(const Position& pos, MoveTree& tree, const MoveOrdering& order, int ply, int square, int side,
                        int opponent) {
    if (!PlyFits(ply)) return;
    MoveWriter(pos, tree, order, ply, opponent).PieceMoves(square, side);
}

void GenerateAllMoves(const Position& pos, MoveTree& tree, const MoveOrdering& order, int side, int ply) {
    if (!PlyFits(ply)) return;
    const int opponent = otherSide[side];
    // Must come before the writer is built, since its constructor reads this entry as the list's
    // end. The caller must already have set plyStart[ply]; Perft sets plyStart[1] to 0 and each
    // deeper list starts where its parent's ends.
    tree.plyStart[ply + 1] = tree.plyStart[ply];
    MoveWriter writer(pos, tree, order, ply, opponent);
    for (int i = pos.lastPieceIndex[side]; i >= 0; i--) writer.PieceMoves(pos.pieceSquares[side][i], side);
    if (pos.hasCastled[side] == 0) {
        // Index 0 of the piece list is the king's, so any edit of the list has to keep it there.
        const int k = pos.pieceSquares[side][0];
        if (CanCastle(pos, side, k, k + 2)) writer.Add(k, k + 2, MOVE_CASTLE, KING);
        if (CanCastle(pos, side, k, k - 2)) writer.Add(k, k - 2, MOVE_CASTLE, KING);
    }
}

// En passant, castling and underpromotions are left out, while a quiet push to a queen is
// included.
void GenerateCaptures(const Position& pos, MoveTree& tree, int side, int ply) {
    if (!PlyFits(ply)) return;
    const int opponent = otherSide[side];
    tree.plyStart[ply + 1] = tree.plyStart[ply];
    // Captures are ordered by what they take, never by the search's memory.
    MoveWriter writer(pos, tree, noOrdering, ply, opponent);
    for (int i = 0; i <= pos.lastPieceIndex[side]; i++) {
        const int o = pos.pieceSquares[side][i];
        const int p = pos.squarePiece[o];
        const int t = stepTypeOf[side][p];
        const uint8_t* next = rayNext[t][o];
        const uint8_t* skip = raySkip[t][o];
        if (slides[p]) {
            int u = next[o];
            do {
                if (pos.squarePiece[u] == NO_PIECE) {
                    u = next[u];
                } else {
                    if (pos.squareColor[u] == opponent) writer.Capture(o, u, p);
                    u = skip[u];
                }
            } while (u != o);
        } else if (p == PAWN && RankOf(o) == seventhRank[side]) {
            // Promotions all get the queen's value, whatever they capture, so they tie with one
            // another.
            for (int u = skip[o]; u != o; u = skip[u])
                if (pos.squareColor[u] == opponent)
                    writer.Append(o, u, pieceValue[QUEEN], MOVE_CAPTURE | MOVE_PROMOTE | QUEEN);
            if (pos.squarePiece[next[o]] == NO_PIECE)
                writer.Append(o, next[o], pieceValue[QUEEN], MOVE_PROMOTE | QUEEN);
        } else {
            for (int u = skip[o]; u != o; u = skip[u])
                if (pos.squareColor[u] == opponent) writer.Capture(o, u, p);
        }
    }
}

// Ties keep the earliest entry, and the swap does not preserve the order of the rest: scores 5, 9,
// 9, 2 become 9, 5, 9, 2. The entry at first is read before the loop, so it must exist even when
// last is smaller.
void BringBestToFront(MoveTree& tree, int first, int last) {
    MoveNode* const nodes = tree.nodes;
    int best = first;
    int bestScore = nodes[first].score;
    // Without a branch: which entry is best is a guess the processor gets wrong often.
    for (int i = first + 1; i <= last; i++) {
        const int score = nodes[i].score;
        const bool better = score > bestScore;
        best = better ? i : best;
        bestScore = better ? score : bestScore;
    }
    if (best != first) {
        const MoveNode held = nodes[first];
        nodes[first] = nodes[best];
        nodes[best] = held;
    }
}
