// Analysing a position: the full engine (the selective search at full
// strength, never the book, whatever level the game is played at) on a
// position of the caller's, for a fixed time or until it is stopped, with up
// to MAX_ANALYSIS_LINES best lines. It reads nothing of the game: no play
// options, no clocks, no level, so that it may run beside a game.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "state.h"

constexpr int MAX_ANALYSIS_LINES = 8;
// Moves kept of a line: enough for any panel or comment.
constexpr int MAX_ANALYSIS_MOVES = 24;

struct AnalysisLimits {
    // Milliseconds the analysis may take; 0: until the context's stop flag is set.
    int64_t ms = 0;
    // How many best lines (MultiPV), 1..MAX_ANALYSIS_LINES.
    int lines = 1;
};

// One of the best lines: its score for the side to move at the root (the
// search's scale: centipawns, mates as SCORE_MATE - ply), the depth it was
// searched to, the deepest ply reached, and its moves from the root.
struct AnalysisLine {
    int score = 0;
    int depth = 0;
    int selDepth = 0;
    int length = 0;
    Move moves[MAX_ANALYSIS_MOVES] = {};
};

// What the analysis knows so far: its lines, best first, and its counts.
struct AnalysisReport {
    int lineCount = 0;
    AnalysisLine lines[MAX_ANALYSIS_LINES];
    int64_t nodes = 0;
    int64_t nodeRate = 0;
    int64_t elapsedMs = 0;
};

// Where an analysis sends each report as its lines improve, on the thread
// the analysis runs on.
class AnalysisListener {
  public:
    virtual void Report(const AnalysisReport& report) = 0;

  protected:
    ~AnalysisListener() = default;
};

// Analyses side's position pos (left as it was) in ctx, whose table and
// stop flag the caller has set (the settings are the analysis's own: no
// contempt, no depth limit); reports to listener on every complete line and
// returns the last report. A position without a legal move returns no line.
AnalysisReport AnalysePosition(SearchContext& ctx, Position& pos, int side, const AnalysisLimits& limits,
                               AnalysisListener& listener);
