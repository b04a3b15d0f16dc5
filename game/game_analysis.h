// What an analysis of the game found: for every position of its record the
// score from White's side and the engine's best move there, and each move
// judged by what it lost (move_judgement). It is kept with the game while
// the game is the one analysed: the plies that are still the moves analysed
// keep their results, a ply taken back loses its own, and a Redo that plays
// the same moves again finds them again.
#pragma once

#include <string>
#include <vector>

#include "../engine/position/position.h"
#include "move_judgement.h"

struct GameAnalysis {
    // Per position: 0 the start, i after ply i. Scores in the search's scale
    // (centipawns, mates as SCORE_MATE - ply), from White's side; the best
    // move in SAN, "" when there is none (the position is over, or the game
    // was read without one).
    std::vector<int> whiteScores;
    std::vector<std::string> best;
    // judgements[i]: of ply i + 1, one fewer than the positions.
    std::vector<MoveJudgement> judgements;
    SideSummary summary[2];
    // Read from the game's notes, which already say all of it but the better moves.
    bool fromNotes = false;

    int Positions() const { return static_cast<int>(whiteScores.size()); }
};

// The analysis of positions whose scores and best moves are given, firstSide
// moving first: every move judged from the scores.
GameAnalysis JudgedAnalysis(std::vector<int> whiteScores, std::vector<std::string> best, int firstSide);
// Each side's summary from the judgements as they stand (read from a file,
// say) and the losses the scores give.
void SummariseAnalysis(GameAnalysis& analysis, int firstSide);

// Keeps analysis as the analysis of gameRecord (ReplayGame(pos) first).
void KeepGameAnalysis(Position& pos, GameAnalysis analysis);
// A new game, a game opened or pasted: no analysis holds.
void ForgetGameAnalysis();
// The analysis kept cut to the positions of gameRecord (ReplayGame(pos)
// first) that are the game analysed, with their summary; no positions when
// the game is another.
GameAnalysis MatchGameAnalysis(Position& pos);
