// How much a move lost for the side that played it, judged as lichess judges
// it: by the drop in the mover's winning chances, a logistic of the score.
// The constants are lichess's (lila's WinPercent and Advice): the slope of
// the logistic, the clip of the score, the centipawns a mate counts as, and
// the drops that make a move an inaccuracy, a mistake or a blunder.
#pragma once

// Winning chances run from -1 (lost) through 0 (even) to 1 (won):
// 2 / (1 + e^(-slope * cp)) - 1, the score cp clipped to +-clip centipawns.
constexpr double WINNING_CHANCE_SLOPE = 0.00368208;
constexpr int WINNING_CHANCE_CLIP = 1000;
// A mate in n moves counts as (21 - min(n, 10)) pawns for the side mating.
constexpr int MATE_PAWNS = 21;
constexpr int MATE_DISTANCE_CAP = 10;
// Drops in winning chances, on their -1..1 scale.
constexpr double INACCURACY_DROP = 0.1;
constexpr double MISTAKE_DROP = 0.2;
constexpr double BLUNDER_DROP = 0.3;

enum class MoveJudgement { GOOD, INACCURACY, MISTAKE, BLUNDER };

// The winning chances of an engine score (hundredths of a pawn, mates as
// SCORE_MATE - ply), from the point of view the score is given from.
double WinningChances(int score);
// A move judged by the scores of the position before it and after it, both
// from the point of view of the side that played it.
MoveJudgement JudgeMove(int scoreBefore, int scoreAfter);
// What each side's moves lost in a game: how many of each kind, and the
// average loss per move in centipawns (scores clipped as for the chances,
// gains counting as no loss).
struct SideSummary {
    int inaccuracies = 0;
    int mistakes = 0;
    int blunders = 0;
    int moves = 0;
    int centipawnsLost = 0;
    double AverageLoss() const { return moves > 0 ? static_cast<double>(centipawnsLost) / moves : 0.0; }
};

// Judges the plies moves of a game from the scores of its plies + 1
// positions, each from White's point of view; firstSide played the first
// move. judgements[i] is the judgement of move i + 1; summary is by colour.
void JudgeGame(const int* whiteScores, int plies, int firstSide, MoveJudgement* judgements, SideSummary summary[2]);

// Its mark in a move list ("?!", "?", "??"; none for a good move) and its
// PGN NAG ($6, $2, $4; 0 for none).
const char* JudgementMark(MoveJudgement judgement);
int JudgementNag(MoveJudgement judgement);
