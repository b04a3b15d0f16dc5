/*
 * Grades moves by how far they lower the mover's winning chances, and totals the grades and
 * centipawns lost for each side. Scores and mates first pass through one conversion to clipped
 * centipawns, which both the chances and the losses use, so the two agree on what a score is
 * worth.
 */
#include "move_judgement.h"

#include <algorithm>
#include <cmath>

#include "../engine/position/board.h"

namespace {

constexpr int CENTIPAWNS_PER_PAWN = 100;

// A mate's distance in moves, as UCI writes it, whichever side mates.
int MateMoves(int score) { return score > 0 ? (SCORE_MATE - score + 1) / 2 : (SCORE_MATE + score) / 2; }

// What a score counts as before the logistic.
int Centipawns(int score) {
    if (!IsMateScore(score)) return score;
    // A mate in 3 counts as 21 - 3 = 18 pawns, or 1800. Even at the distance cap it is 1100, above
    // the clip of 1000, so near and distant mates give the same chances.
    const int pawns = MATE_PAWNS - std::min(MATE_DISTANCE_CAP, MateMoves(score));
    return (score > 0 ? pawns : -pawns) * CENTIPAWNS_PER_PAWN;
}

int Clipped(int score) { return std::clamp(Centipawns(score), -WINNING_CHANCE_CLIP, WINNING_CHANCE_CLIP); }

}  // namespace

double WinningChances(int score) { return 2.0 / (1.0 + std::exp(-WINNING_CHANCE_SLOPE * Clipped(score))) - 1.0; }

MoveJudgement JudgeMove(int scoreBefore, int scoreAfter) {
    // The same pawn weighs less in a won position: from 0 to -100 the drop is about 0.18, an
    // inaccuracy, but from 500 to 400 it is about 0.099, still a good move.
    const double drop = WinningChances(scoreBefore) - WinningChances(scoreAfter);
    // The largest drop is tested first, because a blunder's drop passes the smaller thresholds as
    // well.
    if (drop >= BLUNDER_DROP) return MoveJudgement::BLUNDER;
    if (drop >= MISTAKE_DROP) return MoveJudgement::MISTAKE;
    if (drop >= INACCURACY_DROP) return MoveJudgement::INACCURACY;
    return MoveJudgement::GOOD;
}

void JudgeGame(const int* whiteScores, int plies, int firstSide, MoveJudgement* judgements, SideSummary summary[2]) {
    summary[WHITE] = summary[BLACK] = SideSummary{};
    int side = firstSide;
    for (int i = 0; i < plies; i++) {
        const int sign = side == WHITE ? 1 : -1;
        const int before = sign * whiteScores[i], after = sign * whiteScores[i + 1];
        judgements[i] = JudgeMove(before, after);
        SideSummary& mover = summary[side];
        mover.moves++;
        // Clipping comes before the subtraction, so a fall from 1500 to 1100 costs nothing.
        mover.centipawnsLost += std::max(0, Clipped(before) - Clipped(after));
        if (judgements[i] == MoveJudgement::INACCURACY) mover.inaccuracies++;
        if (judgements[i] == MoveJudgement::MISTAKE) mover.mistakes++;
        if (judgements[i] == MoveJudgement::BLUNDER) mover.blunders++;
        side = otherSide[side];
    }
}

const char* JudgementMark(MoveJudgement judgement) {
    switch (judgement) {
    case MoveJudgement::INACCURACY:
        return "?!";
    case MoveJudgement::MISTAKE:
        return "?";
    case MoveJudgement::BLUNDER:
        return "??";
    case MoveJudgement::GOOD:
        break;
    }
    return "";
}

int JudgementNag(MoveJudgement judgement) {
    switch (judgement) {
    case MoveJudgement::INACCURACY:
        return 6;
    case MoveJudgement::MISTAKE:
        return 2;
    case MoveJudgement::BLUNDER:
        return 4;
    case MoveJudgement::GOOD:
        break;
    }
    return 0;
}
