#include "info.h"

#include <string>

#include "../engine/position/attack.h"
#include "../engine/search/ttable.h"
#include "engine.h"

namespace {

std::string PromotionMove(int from, int to, int piece) {
    return CoordinateMove(from, to, piece != NO_PIECE ? MOVE_PROMOTE | piece : 0);
}

// The line in coordinates, following it on a copy of the board to know which
// moves promote.
std::string LineText(const Position& root, const Move* line) {
    int pieces[64];
    for (int s = 0; s < 64; s++) pieces[s] = root.squarePiece[s];
    std::string text;
    for (int k = 1; k < PLY_TABLE_SIZE && line[k] != NO_MOVE; k++) {
        const int from = MoveFrom(line[k]);
        const int to = MoveTo(line[k]);
        int promotion = NO_PIECE;
        if (pieces[from] == PAWN && (RankOf(to) == 0 || RankOf(to) == 7))
            promotion = LinePromotion(line[k]) != NO_PIECE ? LinePromotion(line[k]) : QUEEN;
        text += " " + PromotionMove(from, to, promotion);
        pieces[to] = promotion != NO_PIECE ? promotion : pieces[from];
        pieces[from] = NO_PIECE;
    }
    return text;
}

// Mated already (no legal move in check) is mate 0, as the protocol writes
// it; no legal move without check is a stalemate, a draw.
std::string ScoreText(const Position& root, int score, int side) {
    if (score <= -SCORE_MATE && !IsSquareAttacked(root, root.pieceSquares[side][0], otherSide[side])) return "cp 0";
    if (score > SCORE_MATE_BOUND) return "mate " + std::to_string((SCORE_MATE - score + 1) / 2);
    if (score < -SCORE_MATE_BOUND)
        return (score > -SCORE_MATE + 1 ? "mate -" : "mate ") + std::to_string((SCORE_MATE + score) / 2);
    return "cp " + std::to_string(score);
}
}  // namespace

bool MateProved(int score, int mateMoves) {
    return mateMoves > 0 && score > SCORE_MATE_BOUND && (SCORE_MATE - score + 1) / 2 <= mateMoves;
}

// The fields in the order GUIs are used to; multipv even with one line, as
// the common engines send it and the GUIs that show several lines key them.
void SendSearchInfo(const Position& root, const SearchLine& line, int side) {
    const std::string pv = LineText(root, line.moves);
    const int64_t nps = line.elapsedMs > 0 ? line.nodes * 1000 / line.elapsedMs : 0;
    const bool complete = line.bound == LineBound::Complete;
    SendLine("info depth " + std::to_string(line.depth) +
             (line.selDepth > 0 ? " seldepth " + std::to_string(line.selDepth) : "") + " multipv " +
             std::to_string(line.lineNumber) + " score " + ScoreText(root, line.score, side) +
             (line.bound == LineBound::Lower ? " lowerbound" : "") + " nodes " + std::to_string(line.nodes) + " nps " +
             std::to_string(nps) + (complete ? " hashfull " + std::to_string(gameTable.UsedPerMille()) : "") +
             " time " + std::to_string(line.elapsedMs) + (pv.empty() ? "" : " pv" + pv));
}
