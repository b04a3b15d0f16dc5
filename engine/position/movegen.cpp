#include "movegen.h"

#include "makemove.h"
#include "tables.h"

int plyStart[PLY_TABLE_SIZE + 1];
Move preferredMoves[PREFERRED_SLOTS];
uint8_t* History;

namespace {
constexpr int preferredBonus[5] = {2000, 60, 50, 40, 30};
constexpr int ORDER_OFFSET = 20000;

// A ply whose list would end past plyStart, or read past the per-ply
// tables, gets no list at all; the search's depth cap keeps plies far below.
inline bool PlyFits(int ply) { return static_cast<unsigned>(ply) < static_cast<unsigned>(PLY_TABLE_SIZE); }

// Appends to one ply's list. It works on local copies of the list end, the
// preferred moves and the History half, and never writes past the Tree:
// once the Tree is full further moves are dropped.
struct MoveWriter {
    int ply;
    int end;
    int opponent;
    const uint8_t* history;
    Move preferred[5];

    MoveWriter(int ply_, int opponent_)
        : ply(ply_), end(plyStart[ply_ + 1]), opponent(opponent_), history(History + (opponent_ == WHITE ? 4096 : 0)) {
        for (int slot = 0; slot < 5; slot++) preferred[slot] = preferredMoves[slot];
    }
    ~MoveWriter() { plyStart[ply + 1] = end; }

    void Append(int from, int to, int score, int flags) {
        if (end >= TREE_SIZE) return;
        MoveNode& node = tree[end++];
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
        for (int slot = 0; slot < 5; slot++)
            if (preferred[slot] == move) {
                s = preferredBonus[slot];
                break;
            }
        s += history[from * 64 + to];
        if (gamePosition.squareColor[to] != NEUTRAL) {
            if (to == gamePosition.lastTo) s += 500;
            s += pieceValue[gamePosition.squarePiece[to]] - piece;
        }
        if (piece == PAWN) {
            const int rank = RankOf(to);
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
        const int piece = gamePosition.squarePiece[square];
        const int t = stepTypeOf[side][piece];
        const uint8_t* next = rayNext[t][square];
        const uint8_t* skip = raySkip[t][square];
        if (piece == PAWN) {
            const int u = next[square];
            if (gamePosition.squarePiece[u] == NO_PIECE) {
                Add(square, u, 0, PAWN);
                const int v = next[u];
                if (gamePosition.squarePiece[v] == NO_PIECE) Add(square, v, 0, PAWN);
            }
            for (int c = skip[square]; c != square; c = skip[c]) {
                if (gamePosition.squareColor[c] == opponent)
                    Add(square, c, MOVE_CAPTURE, PAWN);
                else if (c == gamePosition.enPassantSquare)
                    Add(square, c, MOVE_CAPTURE | MOVE_EN_PASSANT, PAWN);
            }
            return;
        }
        int u = next[square];
        do {
            if (gamePosition.squarePiece[u] == NO_PIECE) {
                Add(square, u, 0, piece);
                u = next[u];
            } else {
                if (gamePosition.squareColor[u] == opponent) Add(square, u, MOVE_CAPTURE, piece);
                u = skip[u];
            }
        } while (u != square);
    }

    // Captures for the capture-only generator: the victim's value less the
    // attacker's code, so bigger victims come first and, among equal
    // victims, cheaper attackers.
    void Capture(int from, int to, int attacker) {
        Append(from, to, pieceValue[gamePosition.squarePiece[to]] - attacker, MOVE_CAPTURE);
    }
};
}  // namespace

void AddMove(int ply, int from, int to, int flags, int opponent) {
    if (!PlyFits(ply)) return;
    MoveWriter(ply, opponent).Add(from, to, flags, gamePosition.squarePiece[from]);
}

void GeneratePieceMoves(int ply, int square, int side, int opponent) {
    if (!PlyFits(ply)) return;
    MoveWriter(ply, opponent).PieceMoves(square, side);
}

void GenerateAllMoves(int side, int ply) {
    if (!PlyFits(ply)) return;
    const int opponent = otherSide[side];
    plyStart[ply + 1] = plyStart[ply];
    MoveWriter writer(ply, opponent);
    for (int i = gamePosition.lastPieceIndex[side]; i >= 0; i--)
        writer.PieceMoves(gamePosition.pieceSquares[side][i], side);
    if (gamePosition.hasCastled[side] == 0) {
        const int k = gamePosition.pieceSquares[side][0];
        if (CastleMove(side, k, k + 2, CASTLE_TEST)) writer.Add(k, k + 2, MOVE_CASTLE, KING);
        if (CastleMove(side, k, k - 2, CASTLE_TEST)) writer.Add(k, k - 2, MOVE_CASTLE, KING);
    }
}

void GenerateCaptures(int side, int ply) {
    if (!PlyFits(ply)) return;
    const int opponent = otherSide[side];
    plyStart[ply + 1] = plyStart[ply];
    MoveWriter writer(ply, opponent);
    for (int i = 0; i <= gamePosition.lastPieceIndex[side]; i++) {
        const int o = gamePosition.pieceSquares[side][i];
        const int p = gamePosition.squarePiece[o];
        const int t = stepTypeOf[side][p];
        const uint8_t* next = rayNext[t][o];
        const uint8_t* skip = raySkip[t][o];
        if (slides[p]) {
            int u = next[o];
            do {
                if (gamePosition.squarePiece[u] == NO_PIECE) {
                    u = next[u];
                } else {
                    if (gamePosition.squareColor[u] == opponent) writer.Capture(o, u, p);
                    u = skip[u];
                }
            } while (u != o);
        } else if (p == PAWN && RankOf(o) == seventhRank[side]) {
            for (int u = skip[o]; u != o; u = skip[u])
                if (gamePosition.squareColor[u] == opponent)
                    writer.Append(o, u, pieceValue[QUEEN], MOVE_CAPTURE | MOVE_PROMOTE | QUEEN);
            if (gamePosition.squarePiece[next[o]] == NO_PIECE)
                writer.Append(o, next[o], pieceValue[QUEEN], MOVE_PROMOTE | QUEEN);
        } else {
            for (int u = skip[o]; u != o; u = skip[u])
                if (gamePosition.squareColor[u] == opponent) writer.Capture(o, u, p);
        }
    }
}

void BringBestToFront(int first, int last) {
    MoveNode* const nodes = tree;
    int best = first;
    int bestScore = nodes[first].score;
    for (int i = first + 1; i <= last; i++)
        if (nodes[i].score > bestScore) {
            best = i;
            bestScore = nodes[i].score;
        }
    if (best != first) {
        const MoveNode held = nodes[first];
        nodes[first] = nodes[best];
        nodes[best] = held;
    }
}
