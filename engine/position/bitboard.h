// Sets of squares as one 64-bit word, bit n for square n (rank 1 first,
// files a-h), and the squares a piece reaches from a square, all made at
// compile time.
#pragma once

#include <cstdint>

using Bitboard = uint64_t;

constexpr Bitboard SquareBit(int square) { return Bitboard{1} << square; }

inline int LowestSquare(Bitboard b) { return __builtin_ctzll(b); }
inline int HighestSquare(Bitboard b) { return 63 ^ __builtin_clzll(b); }

// By halves, quarters and so on: the baseline x86-64 of the Windows build has
// no population count instruction, and the library's fallback is a call.
constexpr int CountSquares(Bitboard b) {
    b -= (b >> 1) & 0x5555555555555555ull;
    b = (b & 0x3333333333333333ull) + ((b >> 2) & 0x3333333333333333ull);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((b * 0x0101010101010101ull) >> 56);
}

namespace bitboard_detail {
// The eight directions as file and rank steps: the first four lead to higher
// squares, the last four to lower ones.
constexpr int RAY_COUNT = 8;
constexpr int FIRST_FALLING_RAY = 4;
constexpr int rayFileStep[RAY_COUNT] = {0, 1, 1, -1, 0, -1, -1, 1};
constexpr int rayRankStep[RAY_COUNT] = {1, 0, 1, 1, -1, 0, -1, -1};

constexpr int knightFileStep[8] = {1, 2, 2, 1, -1, -2, -2, -1};
constexpr int knightRankStep[8] = {2, 1, -1, -2, -2, -1, 1, 2};

constexpr bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

struct StepTables {
    Bitboard ray[RAY_COUNT][64];
    Bitboard knight[64];
    Bitboard king[64];
};

constexpr Bitboard StepsFrom(int square, const int* fileSteps, const int* rankSteps, int count) {
    Bitboard b = 0;
    for (int i = 0; i < count; i++) {
        const int file = (square & 7) + fileSteps[i];
        const int rank = (square >> 3) + rankSteps[i];
        if (OnBoard(file, rank)) b |= SquareBit(rank * 8 + file);
    }
    return b;
}

constexpr StepTables BuildStepTables() {
    StepTables t{};
    for (int s = 0; s < 64; s++) {
        for (int d = 0; d < RAY_COUNT; d++) {
            Bitboard b = 0;
            int file = (s & 7) + rayFileStep[d];
            int rank = (s >> 3) + rayRankStep[d];
            for (; OnBoard(file, rank); file += rayFileStep[d], rank += rayRankStep[d]) b |= SquareBit(rank * 8 + file);
            t.ray[d][s] = b;
        }
        t.knight[s] = StepsFrom(s, knightFileStep, knightRankStep, 8);
        t.king[s] = StepsFrom(s, rayFileStep, rayRankStep, RAY_COUNT);
    }
    return t;
}

inline constexpr StepTables stepTables = BuildStepTables();

// Along one ray up to its first occupied square, that square included. The
// far corner (a rising ray's) or a1 (a falling one's) stands in for the
// missing blocker: no ray in that direction leaves it.
template <int D> inline Bitboard RayAttacks(int square, Bitboard occupied) {
    const Bitboard ray = stepTables.ray[D][square];
    const int blocker = D < FIRST_FALLING_RAY ? LowestSquare((ray & occupied) | SquareBit(63))
                                              : HighestSquare((ray & occupied) | SquareBit(0));
    return ray ^ stepTables.ray[D][blocker];
}
}  // namespace bitboard_detail

inline Bitboard KnightSteps(int square) { return bitboard_detail::stepTables.knight[square]; }
inline Bitboard KingSteps(int square) { return bitboard_detail::stepTables.king[square]; }

constexpr Bitboard FILE_A_SQUARES = 0x0101010101010101ull;
constexpr Bitboard FILE_H_SQUARES = FILE_A_SQUARES << 7;

// Where the pawns of a side (0 White, 1 Black) capture toward the a-file
// and toward the h-file: one square each at most.
inline Bitboard PawnCapturesWest(int side, Bitboard pawns) {
    pawns &= ~FILE_A_SQUARES;
    return side == 0 ? pawns << 7 : pawns >> 9;
}
inline Bitboard PawnCapturesEast(int side, Bitboard pawns) {
    pawns &= ~FILE_H_SQUARES;
    return side == 0 ? pawns << 9 : pawns >> 7;
}

// What a bishop or a rook on the square reaches, up to and including the
// first piece on each ray.
inline Bitboard DiagonalAttacks(int square, Bitboard occupied) {
    using namespace bitboard_detail;
    return RayAttacks<2>(square, occupied) | RayAttacks<3>(square, occupied) | RayAttacks<6>(square, occupied) |
           RayAttacks<7>(square, occupied);
}
inline Bitboard LineAttacks(int square, Bitboard occupied) {
    using namespace bitboard_detail;
    return RayAttacks<0>(square, occupied) | RayAttacks<1>(square, occupied) | RayAttacks<4>(square, occupied) |
           RayAttacks<5>(square, occupied);
}
