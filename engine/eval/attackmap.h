// Attack maps and what the scorers read of them.
#pragma once

#include "../position/position.h"

// Each map entry counts a square's attackers in the low byte and ORs their kinds above it: two
// knights give 0x2802.
constexpr int ATTACK_COUNT_MASK = 0x00FF;
constexpr int ATTACK_KING_BIT = 0x0100;
constexpr int ATTACK_QUEEN_BIT = 0x0200;
constexpr int ATTACK_ROOK_BIT = 0x0400;
constexpr int ATTACK_MINOR_BIT = 0x0800;
constexpr int ATTACK_BISHOP_BIT = 0x1000;
constexpr int ATTACK_KNIGHT_BIT = 0x2000;
// The highest bit, so an entry below it has no pawn attacker.
constexpr int ATTACK_PAWN_BIT = 0x4000;
constexpr int ATTACK_CHEAP_MASK = 0x4FFF;

extern const int attackBits[7];

struct EvalContext {
    int scoringSide;
    int opposingSide;
    const int* ownAttacks;
    const int* enemyAttacks;
    const int* ownPawnFiles;
    const int* enemyPawnFiles;
};

void BuildAttackMap(const Position& pos, int side, int* map);
// Build both of ctx's maps for pos first. For pieces other than pawns, capturing an equal or
// higher kind counts as safe even when defended.
bool HasNoSafeSquare(const EvalContext& ctx, const Position& pos, int square);
