#include "exchange.h"

namespace {
// More captures than this on one square cannot happen (32 pieces).
constexpr int MAX_EXCHANGE_STEPS = 32;

constexpr int KNIGHT_STEPS[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
// The first four are diagonals, the last four files and ranks.
constexpr int RAY_STEPS[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

inline bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// The square of side's cheapest piece attacking target, the pieces that
// have already taken (gone) being off the board; -1 when there is none.
int CheapestAttacker(const Position& pos, int target, int side, const bool* gone) {
    const int file = FileOf(target);
    const int rank = RankOf(target);
    int best = -1;
    int bestValue = 0;
    auto consider = [&](int square, bool reaches) {
        if (!reaches || gone[square] || pos.squareColor[square] != side) return;
        const int value = pieceValue[pos.squarePiece[square]];
        if (best < 0 || value < bestValue) {
            best = square;
            bestValue = value;
        }
    };
    const int pawnRank = rank + (side == WHITE ? -1 : 1);
    for (int df = -1; df <= 1; df += 2)
        if (OnBoard(file + df, pawnRank)) {
            const int square = pawnRank * 8 + file + df;
            consider(square, pos.squarePiece[square] == PAWN);
        }
    // No piece is cheaper than a pawn.
    if (best >= 0) return best;
    for (const auto& step : KNIGHT_STEPS)
        if (OnBoard(file + step[0], rank + step[1])) {
            const int square = (rank + step[1]) * 8 + file + step[0];
            consider(square, pos.squarePiece[square] == KNIGHT);
        }
    for (int d = 0; d < 8; d++) {
        const bool diagonal = d < 4;
        int f = file + RAY_STEPS[d][0];
        int r = rank + RAY_STEPS[d][1];
        for (int distance = 1; OnBoard(f, r); distance++, f += RAY_STEPS[d][0], r += RAY_STEPS[d][1]) {
            const int square = r * 8 + f;
            const int piece = pos.squarePiece[square];
            if (piece == NO_PIECE || gone[square]) continue;
            const bool slider = piece == QUEEN || piece == (diagonal ? BISHOP : ROOK);
            consider(square, slider || (piece == KING && distance == 1));
            break;
        }
    }
    return best;
}
}  // namespace

int StaticExchange(const Position& pos, int from, int to, int flags) {
    bool gone[64] = {};
    int gain[MAX_EXCHANGE_STEPS];
    const int victim = flags & MOVE_EN_PASSANT ? PAWN : pos.squarePiece[to];
    gain[0] = pieceValue[victim];
    int onSquare = pieceValue[pos.squarePiece[from]];
    if (flags & MOVE_PROMOTE) {
        const int promoted = flags & PROMOTION_PIECE_MASK;
        gain[0] += pieceValue[promoted] - pieceValue[PAWN];
        onSquare = pieceValue[promoted];
    }
    gone[from] = true;
    if (flags & MOVE_EN_PASSANT) gone[to + (pos.squareColor[from] == WHITE ? -8 : 8)] = true;
    int side = otherSide[pos.squareColor[from]];
    int steps = 0;
    while (steps + 1 < MAX_EXCHANGE_STEPS) {
        const int attacker = CheapestAttacker(pos, to, side, gone);
        if (attacker < 0) break;
        steps++;
        gain[steps] = onSquare - gain[steps - 1];
        onSquare = pieceValue[pos.squarePiece[attacker]];
        gone[attacker] = true;
        side = otherSide[side];
    }
    // Each side stops taking where going on would lose.
    for (; steps > 0; steps--) gain[steps - 1] = -(-gain[steps - 1] > gain[steps] ? -gain[steps - 1] : gain[steps]);
    return gain[0];
}

bool TakesAtLeastItsWorth(const Position& pos, int from, int to, int flags) {
    const int victim = flags & MOVE_EN_PASSANT ? PAWN : pos.squarePiece[to];
    if (flags & MOVE_PROMOTE) return pieceValue[victim] >= pieceValue[PAWN];
    return pieceValue[victim] >= pieceValue[pos.squarePiece[from]];
}
