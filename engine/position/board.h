// Squares, colours, pieces, scores, move codes, the move tree's records and the
// constant tables every subsystem reads; the position itself is position.h's.
#pragma once

#include <cstdint>

#include "position.h"

// Colours
constexpr int WHITE = 0;
constexpr int BLACK = 1;
constexpr int NEUTRAL = 2;

// Scores, in hundredths of a pawn from the side to move's point of view.
// The side to move at ply p attacks the enemy king (the move into the node
// was illegal): SCORE_KING_CAPTURE - p.
constexpr int SCORE_KING_CAPTURE = 10001;
// A move at ply p after which the opponent has no legal move: SCORE_MATE - p;
// -SCORE_MATE at the root when every move is illegal.
constexpr int SCORE_MATE = 9999;
// Beyond this, in either direction, a score is a mate; it also bounds the
// re-search after a fail low or high.
constexpr int SCORE_MATE_BOUND = 9000;
// Below every score a move can get: the start of a node's best.
constexpr int SCORE_NONE = 12000;
constexpr int KingCaptureAt(int ply) { return SCORE_KING_CAPTURE - ply; }
constexpr int MateAt(int ply) { return SCORE_MATE - ply; }
constexpr bool IsMateScore(int score) { return score > SCORE_MATE_BOUND || score < -SCORE_MATE_BOUND; }

// Pieces (no colour in the code; colour is held separately)
constexpr int NO_PIECE = 0;
constexpr int PAWN = 1;
constexpr int KNIGHT = 2;
constexpr int BISHOP = 3;
constexpr int ROOK = 4;
constexpr int QUEEN = 5;
constexpr int KING = 6;

// Move codes: origin << 8 | destination, never any flags
using Move = int;
constexpr Move NO_MOVE = 0;

// Move flag bits of a MoveNode
constexpr int PROMOTION_PIECE_MASK = 0x07;
constexpr int MOVE_PROMOTE = 0x08;
constexpr int MOVE_CASTLE = 0x10;
constexpr int MOVE_EN_PASSANT = 0x20;
constexpr int MOVE_EXACT = 0x40;
constexpr int MOVE_PAWN_TO_SEVENTH = 0x80;
constexpr int MOVE_CAPTURE = 0x200;
constexpr int MOVE_DRAW = 0x400;

// Modes of CastleMove and ToggleEnPassantPawn
constexpr int CASTLE_MAKE = 1;
constexpr int CASTLE_UNMAKE = 2;

// Sizes of the engine's fixed blocks and tables
constexpr int TREE_SIZE = 2000;

// Ply limits. The deepest iteration the search runs is MAX_SEARCH_DEPTH; a
// node can sit up to 12 plies beyond it. Every per-ply table has
// PLY_TABLE_SIZE entries, which leaves room for the ply + 1 and ply + 2
// indexes the search and the generators use at the deepest node.
constexpr int MAX_SEARCH_DEPTH = 27;
constexpr int MAX_PLY = MAX_SEARCH_DEPTH + 12;
constexpr int PLY_TABLE_SIZE = 48;

// A game holds at most this many moves, so that the deepest search line, a
// predicted reply and the move after it still fit in the Game List.
// The user may not move once it is reached; the computer's answer to the
// user's last move can make a record one move longer.
constexpr int GAME_MOVE_LIMIT = 470;
constexpr int GAME_RECORD_LIMIT = GAME_MOVE_LIMIT + 1;
static_assert(GAME_RECORD_LIMIT + 1 + MAX_PLY < GAME_LIST_SIZE, "Game List too small");

inline int FileOf(int square) { return square & 7; }
inline int RankOf(int square) { return square >> 3; }
inline int MoveFrom(Move m) { return (m >> 8) & 0xFF; }
inline int MoveTo(Move m) { return m & 0xFF; }
inline Move MakeMove(int from, int to) { return from * 256 + to; }
// The moves of a search line also carry the piece a promotion makes, above
// the two square bytes, so that a reported line can name it; MoveCode drops it.
constexpr int LINE_PROMOTION_SHIFT = 16;
inline Move LineMove(int from, int to, int flags) {
    return MakeMove(from, to) | (flags & MOVE_PROMOTE ? (flags & PROMOTION_PIECE_MASK) << LINE_PROMOTION_SHIFT : 0);
}
inline int LinePromotion(Move m) { return (m >> LINE_PROMOTION_SHIFT) & PROMOTION_PIECE_MASK; }
inline Move MoveCode(Move m) { return m & 0xFFFF; }

struct MoveNode {
    int32_t from;
    int32_t to;
    int32_t score;
    int32_t reply;
    int32_t flags;
};

// Constant tables
extern const int otherSide[3];
extern const int pieceValue[7];
extern const int slides[8];
extern const int kingHome[2];
extern const int seventhRank[2];
extern const int initialPieces[64];
extern const int initialColors[64];
