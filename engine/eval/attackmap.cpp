#include "attackmap.h"

#include <cstring>

#include "../position/bitboard.h"
#include "../position/board.h"
#include "../position/tables.h"

constexpr int attackBits[7] = {0, 0x4000, 0x2800, 0x1800, 0x0400, 0x0200, 0x0100};

// The count sits in the low byte and never reaches the bits, so adding one
// before ORing keeps both parts intact.
static inline void MarkAttack(int* map, int square, int bits) { map[square] = (map[square] + 1) | bits; }

static inline void MarkAttacks(int* map, Bitboard squares, int bits) {
    for (; squares != 0; squares &= squares - 1) MarkAttack(map, LowestSquare(squares), bits);
}

void BuildAttackMap(const Position& pos, int side, int* map) {
    // Copied from zeros: a loop storing them becomes a string instruction,
    // slow to start for so few bytes, where a copy of known size is plain stores.
    static constexpr int EMPTY_MAP[64] = {};
    std::memcpy(map, EMPTY_MAP, sizeof EMPTY_MAP);

    // Kind by kind, so that nothing branches on what stands on a square.
    const Bitboard own = pos.sideSquares[side];
    const Bitboard occupied = OccupiedSquares(pos);
    const Bitboard pawns = pos.kindSquares[PAWN] & own;
    MarkAttacks(map, PawnCapturesWest(side, pawns), attackBits[PAWN]);
    MarkAttacks(map, PawnCapturesEast(side, pawns), attackBits[PAWN]);
    for (Bitboard b = pos.kindSquares[KNIGHT] & own; b != 0; b &= b - 1)
        MarkAttacks(map, KnightSteps(LowestSquare(b)), attackBits[KNIGHT]);
    for (Bitboard b = pos.kindSquares[BISHOP] & own; b != 0; b &= b - 1)
        MarkAttacks(map, DiagonalAttacks(LowestSquare(b), occupied), attackBits[BISHOP]);
    for (Bitboard b = pos.kindSquares[ROOK] & own; b != 0; b &= b - 1)
        MarkAttacks(map, LineAttacks(LowestSquare(b), occupied), attackBits[ROOK]);
    for (Bitboard b = pos.kindSquares[QUEEN] & own; b != 0; b &= b - 1) {
        const int square = LowestSquare(b);
        MarkAttacks(map, DiagonalAttacks(square, occupied) | LineAttacks(square, occupied), attackBits[QUEEN]);
    }
    for (Bitboard b = pos.kindSquares[KING] & own; b != 0; b &= b - 1)
        MarkAttacks(map, KingSteps(LowestSquare(b)), attackBits[KING]);
}

bool HasNoSafeSquare(const EvalContext& ctx, const Position& pos, int square) {
    const int o = square;
    const int piece = pos.squarePiece[o];

    if (piece == PAWN) {
        const int t = stepTypeOf[ctx.scoringSide][PAWN];
        const uint8_t* path = rayNext[t][o];
        const int p = path[o];
        if (pos.squarePiece[p] == NO_PIECE) {
            if (ctx.ownAttacks[p] >= ctx.enemyAttacks[p]) return false;
            if (ctx.enemyAttacks[p] < ATTACK_PAWN_BIT) {
                // Off the start rank the path returns to o, which is occupied.
                const int p2 = path[p];
                if (pos.squarePiece[p2] == NO_PIECE && ctx.ownAttacks[p2] >= ctx.enemyAttacks[p2]) return false;
            }
        }
        const uint8_t* captures = raySkip[t][o];
        const int c = captures[o];
        if (pos.squareColor[c] == ctx.opposingSide) return false;
        const int c2 = captures[c];
        if (pos.squareColor[c2] == ctx.opposingSide) return false;
        return true;
    }

    const uint8_t* next = rayNext[piece][o];
    const uint8_t* skip = raySkip[piece][o];
    for (int u = next[o]; u != o; u = pos.squarePiece[u] == NO_PIECE ? next[u] : skip[u]) {
        if (pos.squareColor[u] == ctx.scoringSide) continue;
        if (ctx.enemyAttacks[u] == 0 || pos.squarePiece[u] >= piece) return false;
    }
    return true;
}
