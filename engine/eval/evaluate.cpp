#include "evaluate.h"

#include <cassert>
#include <cstdint>

#include "../position/bitboard.h"
#include "../position/board.h"
#include "../position/check.h"
#include "../position/tables.h"
#include "attackmap.h"
#include "examine.h"
#include "mate_table.h"

// What a won ending against a bare king scores above the pieces, before the
// terms that measure the progress of the mate.
constexpr int BARE_KING_WIN = 500;

// Rank 1 first, files a-h. The lone king is driven away from the centre.
constexpr int bareKingCentre[64] = {
    0,  8,  16, 24, 24, 16, 8,  0,  8,  32, 40, 48, 48, 40, 32, 8,  16, 40, 56, 64, 64, 56,
    40, 16, 24, 48, 64, 72, 72, 64, 48, 24, 24, 48, 64, 72, 72, 64, 48, 24, 16, 40, 56, 64,
    64, 56, 40, 16, 8,  32, 40, 48, 48, 40, 32, 8,  0,  8,  16, 24, 24, 16, 8,  0,
};

// For a bishop on dark squares: the mate is given in a1 or h8.
constexpr int bishopKnightCorner[64] = {
    99, 90, 80, 70, 60, 50, 40, 40, 90, 80, 60, 50, 40, 30, 20, 40, 80, 60, 40, 30, 20, 10,
    30, 50, 70, 50, 30, 10, 0,  20, 40, 60, 60, 40, 20, 0,  10, 30, 50, 70, 50, 30, 10, 20,
    30, 40, 60, 80, 40, 20, 30, 40, 50, 60, 80, 90, 40, 40, 50, 60, 70, 80, 90, 99,
};

// The noise of the random option needs no quality, only speed: a xorshift
// word whose top 31 bits serve as the non-negative draw.
static int NextNoise(EvalState& es) {
    es.noise ^= es.noise << 13;
    es.noise ^= es.noise >> 17;
    es.noise ^= es.noise << 5;
    return static_cast<int>(es.noise >> 1);
}

// Scores each piece of one kind and keeps its value on its square.
template <int (*Score)(EvalState&, const Position&, int, int)>
static int ScoreKind(EvalState& es, Position& pos, Bitboard pieces, int side) {
    int sum = 0;
    for (; pieces != 0; pieces &= pieces - 1) {
        const int square = LowestSquare(pieces);
        const int value = Score(es, pos, square, side);
        sum += value;
        pos.squareValue[square] = value;
    }
    return sum;
}

// Without pawns the side ahead needs at least a rook's worth of pieces to
// win; with less it is a draw, with a small lead only half a win.
static int ScaleTowardDraw(EvalState& es, const Position& pos, int score, int side, int enemy) {
    if (score > 0 && pos.pawnMaterial[side] == 0) {
        if (es.pieceMaterial[side] < 550) return 0;
        if (score < 550) return score / 2;
    }
    if (score < 0 && pos.pawnMaterial[enemy] == 0) {
        if (es.pieceMaterial[enemy] < 550) return 0;
        if (-score < 550) return score / 2;
    }
    return score;
}

void EvaluatePosition(EvalState& es, Position& pos, int side, int& score) {
    assert(NoPawnOnAnEndRank(pos));
    RefreshStageWeights(es, pos);
    const int enemy = otherSide[side];
    int sum[2] = {0, 0};

    for (int c = WHITE; c <= BLACK; ++c) {
        const int o = otherSide[c];
        es.view = {c, o, es.attackMap[c], es.attackMap[o], pos.pawnsOnFile[c], pos.pawnsOnFile[o]};
        // Kind by kind, so that nothing branches on what stands on a square.
        const Bitboard own = pos.sideSquares[c];
        sum[c] = ScoreKind<ScorePawn>(es, pos, pos.kindSquares[PAWN] & own, side) +
                 ScoreKind<ScoreKnight>(es, pos, pos.kindSquares[KNIGHT] & own, side) +
                 ScoreKind<ScoreBishop>(es, pos, pos.kindSquares[BISHOP] & own, side) +
                 ScoreKind<ScoreRook>(es, pos, pos.kindSquares[ROOK] & own, side) +
                 ScoreKind<ScoreQueen>(es, pos, pos.kindSquares[QUEEN] & own, side) +
                 ScoreKind<ScoreKing>(es, pos, pos.kindSquares[KING] & own, side);
    }

    if (es.hangingCount[side] > 1) sum[side] += es.weights.multipleHangingPenalty;
    if (es.hangingCount[enemy] > 1) sum[enemy] += es.weights.multipleHangingPenalty;

    int s = pos.material[side] - pos.material[enemy] + sum[side] - sum[enemy] + 10;
    if (es.randomMargin != 0) s += NextNoise(es) % es.randomMargin;
    s = ScaleTowardDraw(es, pos, s, side, enemy);

    const int loneKing = pieceValue[KING];
    if (pos.material[enemy] == loneKing && es.pieceMaterial[side] > 355) s += 200;
    if (pos.material[side] == loneKing && es.pieceMaterial[enemy] > 355) s -= 200;
    score = s;
}

int IsBareKingEnding(const Position& pos) {
    for (int c = WHITE; c <= BLACK; ++c) {
        const int o = otherSide[c];
        const int pieces = pos.material[o] - pos.pawnMaterial[o] - pieceValue[KING];
        if (pos.material[c] == pieceValue[KING] && (pos.pawnMaterial[o] == 0 || pieces == 0)) return 1;
    }
    return 0;
}

int ScorePawnRace(const Position& pos, int side, int winner, int loser, int winnerKing, int loserKing, int square) {
    const int base = pos.lastPieceIndex[winner] == 1 ? 50 : 120;
    const int r = RankOf(square);
    const int loserRank = RankOf(loserKing);
    const int distance = kingDistance[loserKing][square];
    int result;
    int target;
    if (winner == WHITE) {
        const int rr = side == loser ? r - 1 : r;
        const bool outside = loserRank < rr || distance >= 8 - rr;
        result = outside ? 500 + 50 * r : base + 10 * r;
        target = r < 6 ? square + 16 : square + 8;
    } else {
        const int rr = side == loser ? r + 1 : r;
        const bool outside = loserRank > rr || distance >= rr + 1;
        result = outside ? 500 + 50 * (7 - r) : base + 10 * (7 - r);
        target = r > 1 ? square - 16 : square - 8;
    }
    return result + 8 * (taxiDistance[loserKing][target] - taxiDistance[winnerKing][target]);
}

int ScoreBishopKnightMate(const Position& pos, int winner, int winnerKing, int loserKing) {
    int bishop = 0;
    for (int s = 0; s < 64; ++s)
        if (pos.squarePiece[s] == BISHOP) bishop = s;
    const bool dark = (RankOf(bishop) & 1) == (FileOf(bishop) & 1);
    const int corner = bishopKnightCorner[dark ? loserKing : RankOf(loserKing) * 8 + 7 - FileOf(loserKing)];
    return pieceValue[BISHOP] + pieceValue[KNIGHT] - 300 + corner - taxiDistance[winnerKing][loserKing] -
           kingDistance[pos.pieceSquares[winner][1]][loserKing] - kingDistance[pos.pieceSquares[winner][2]][loserKing];
}

// From the solved table once it is built: the nearer the mate, the higher.
static int ScoreBishopKnightFromTable(const Position& pos, int side, int winner, int winnerKing, int loserKing) {
    int bishop = pos.pieceSquares[winner][1];
    int knight = pos.pieceSquares[winner][2];
    if (pos.squarePiece[bishop] != BISHOP) {
        bishop = knight;
        knight = pos.pieceSquares[winner][1];
    }
    const int plies = BishopKnightMateDistance(side == winner, winnerKing, bishop, knight, loserKing);
    if (plies == MATE_TABLE_DRAW) return 0;
    return pieceValue[BISHOP] + pieceValue[KNIGHT] + BARE_KING_WIN - plies;
}

int IsBishopKnightEnding(const Position& pos, int winner) {
    const int loser = otherSide[winner];
    if (pos.lastPieceIndex[loser] != 0 || pos.lastPieceIndex[winner] != 2) return 0;
    const int a = pos.squarePiece[pos.pieceSquares[winner][1]];
    const int b = pos.squarePiece[pos.pieceSquares[winner][2]];
    return (a == BISHOP && b == KNIGHT) || (a == KNIGHT && b == BISHOP);
}

void EvaluateBareKingEnding(EvalState& es, const Position& pos, int side, int& score) {
    RefreshStageWeights(es, pos);
    const int winner = pos.material[WHITE] > pos.material[BLACK] ? WHITE : BLACK;
    const int loser = otherSide[winner];
    const int winnerKing = pos.pieceSquares[winner][0];
    const int loserKing = pos.pieceSquares[loser][0];
    // The pieces at this node: a piece lost in the search is gone here.
    const int pieces = pos.material[winner] - pos.pawnMaterial[winner] - pieceValue[KING];

    int s = 0;
    if (pos.pawnMaterial[winner] > 0) {
        for (int i = 1; i <= pos.lastPieceIndex[winner]; ++i) {
            const int square = pos.pieceSquares[winner][i];
            if (pos.squarePiece[square] == PAWN)
                s += ScorePawnRace(pos, side, winner, loser, winnerKing, loserKing, square);
        }
    } else if (IsBishopKnightEnding(pos, winner)) {
        s = BishopKnightTableReady() ? ScoreBishopKnightFromTable(pos, side, winner, winnerKing, loserKing)
                                     : ScoreBishopKnightMate(pos, winner, winnerKing, loserKing);
    } else if (pieces > pieceValue[BISHOP]) {
        s = pieces + BARE_KING_WIN - bareKingCentre[loserKing] - 2 * kingDistance[winnerKing][loserKing];
    }
    score = side == winner ? s : -s;
}
