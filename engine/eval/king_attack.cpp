#include "../position/board.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "selective_terms.h"
#include "taper.h"

// What one kind of piece adds for each square of the enemy king's zone it
// attacks; a square the king alone defends adds one more.
constexpr int KNIGHT_ATTACK_WEIGHT = 2;
constexpr int BISHOP_ATTACK_WEIGHT = 2;
constexpr int ROOK_ATTACK_WEIGHT = 3;
constexpr int QUEEN_ATTACK_WEIGHT = 4;
constexpr int KING_ALONE_DEFENDS_WEIGHT = 1;
// The attack grows with the square of its weight, up to the cap; a single
// kind of piece is no attack.
constexpr int KING_ATTACK_DIVISOR = 8;
constexpr int KING_ATTACK_CAP = 200;
constexpr int KING_ATTACK_MIN_KINDS = 2;

constexpr int ATTACKER_KIND_BITS = ATTACK_QUEEN_BIT | ATTACK_ROOK_BIT | ATTACK_BISHOP_BIT | ATTACK_KNIGHT_BIT;

static int AttackWeight(int attacks) {
    return ((attacks & ATTACK_KNIGHT_BIT) ? KNIGHT_ATTACK_WEIGHT : 0) +
           ((attacks & ATTACK_BISHOP_BIT) ? BISHOP_ATTACK_WEIGHT : 0) +
           ((attacks & ATTACK_ROOK_BIT) ? ROOK_ATTACK_WEIGHT : 0) +
           ((attacks & ATTACK_QUEEN_BIT) ? QUEEN_ATTACK_WEIGHT : 0);
}

static int KindCount(int bits) {
    return ((bits & ATTACK_KNIGHT_BIT) != 0) + ((bits & ATTACK_BISHOP_BIT) != 0) + ((bits & ATTACK_ROOK_BIT) != 0) +
           ((bits & ATTACK_QUEEN_BIT) != 0);
}

// c's pieces against the squares around the enemy king, its own included;
// only with a queen, and a middlegame term.
int ScoreKingAttack(const EvalState& es, const Position& pos, int c, int phase) {
    if (pos.pieceTypeCount[c][QUEEN] == 0) return 0;
    const int* own = es.attackMap[c];
    const int* enemy = es.attackMap[otherSide[c]];
    const int king = pos.pieceSquares[otherSide[c]][0];
    int weight = 0;
    int kinds = 0;
    const uint8_t* around = rayNext[KING][king];
    int u = king;
    do {
        const int attacks = own[u] & ATTACKER_KIND_BITS;
        if (attacks != 0) {
            weight += AttackWeight(attacks);
            if (u != king && (enemy[u] & ATTACK_COUNT_MASK) == 1) weight += KING_ALONE_DEFENDS_WEIGHT;
            kinds |= attacks;
        }
        u = around[u];
    } while (u != king);
    if (KindCount(kinds) < KING_ATTACK_MIN_KINDS) return 0;
    const int attack = weight * weight / KING_ATTACK_DIVISOR;
    return Taper(phase, attack < KING_ATTACK_CAP ? attack : KING_ATTACK_CAP, 0);
}
