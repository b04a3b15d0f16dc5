#include "exchange.h"

#include <cstdint>

namespace {
// More captures than this on one square cannot happen (32 pieces).
constexpr int MAX_EXCHANGE_STEPS = 32;
constexpr int RAY_COUNT = 8;
constexpr int RAY_LENGTH = 7;
constexpr int KNIGHT_STEP_COUNT = 8;
constexpr int8_t OFF_BOARD = -1;

constexpr int KNIGHT_STEPS[KNIGHT_STEP_COUNT][2] = {{1, 2},  {2, 1},  {-1, 2},  {-2, 1},
                                                    {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
// The first four are diagonals, the last four files and ranks.
constexpr int RAY_STEPS[RAY_COUNT][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int DIAGONAL_RAYS = 4;

constexpr bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// Around each target, the squares its attackers can stand on, in the order
// they are looked at, OFF_BOARD past the edge: which of two equal attackers
// takes first decides what it uncovers, so the order is part of the result.
struct ExchangeSquares {
    // [side][target]: where side's pawns take onto target from, file - 1 first.
    int8_t pawn[2][64][2];
    int8_t knight[64][KNIGHT_STEP_COUNT];
    int8_t ray[64][RAY_COUNT][RAY_LENGTH];
};

constexpr int8_t SquareAt(int file, int rank) {
    return OnBoard(file, rank) ? static_cast<int8_t>(rank * 8 + file) : OFF_BOARD;
}

constexpr ExchangeSquares BuildExchangeSquares() {
    ExchangeSquares t{};
    for (int target = 0; target < 64; target++) {
        const int file = target & 7;
        const int rank = target >> 3;
        for (int side = WHITE; side <= BLACK; side++) {
            const int pawnRank = rank + (side == WHITE ? -1 : 1);
            t.pawn[side][target][0] = SquareAt(file - 1, pawnRank);
            t.pawn[side][target][1] = SquareAt(file + 1, pawnRank);
        }
        for (int k = 0; k < KNIGHT_STEP_COUNT; k++)
            t.knight[target][k] = SquareAt(file + KNIGHT_STEPS[k][0], rank + KNIGHT_STEPS[k][1]);
        for (int d = 0; d < RAY_COUNT; d++)
            for (int k = 0; k < RAY_LENGTH; k++)
                t.ray[target][d][k] = SquareAt(file + (k + 1) * RAY_STEPS[d][0], rank + (k + 1) * RAY_STEPS[d][1]);
    }
    return t;
}

constexpr ExchangeSquares exchangeSquares = BuildExchangeSquares();

// The square of side's cheapest piece attacking target, the pieces that
// have already taken (gone) being off the board; -1 when there is none.
// Among equals the first looked at wins.
int CheapestAttacker(const Position& pos, int target, int side, const bool* gone) {
    int best = -1;
    int bestValue = 0;
    auto consider = [&](int square) {
        if (gone[square] || pos.squareColor[square] != side) return;
        const int value = pieceValue[pos.squarePiece[square]];
        if (best < 0 || value < bestValue) {
            best = square;
            bestValue = value;
        }
    };
    for (const int8_t square : exchangeSquares.pawn[side][target])
        if (square != OFF_BOARD && pos.squarePiece[square] == PAWN) consider(square);
    // No piece is cheaper than a pawn.
    if (best >= 0) return best;
    for (const int8_t square : exchangeSquares.knight[target])
        if (square != OFF_BOARD && pos.squarePiece[square] == KNIGHT) consider(square);
    for (int d = 0; d < RAY_COUNT; d++) {
        const int8_t* ray = exchangeSquares.ray[target][d];
        const int slider = d < DIAGONAL_RAYS ? BISHOP : ROOK;
        for (int k = 0; k < RAY_LENGTH && ray[k] != OFF_BOARD; k++) {
            const int square = ray[k];
            const int piece = pos.squarePiece[square];
            if (piece == NO_PIECE || gone[square]) continue;
            if (piece == QUEEN || piece == slider || (piece == KING && k == 0)) consider(square);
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
