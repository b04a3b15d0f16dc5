#include "analysis.h"

#include "../position/legal.h"
#include "driver.h"
#include "report.h"
#include "selective.h"

namespace {
// The clock is looked at once in this many nodes: often enough for a
// millisecond's accuracy, rarely enough to cost nothing.
constexpr int CLOCK_LOOK_NODES = 256;
// The time plan the driver's clock reads is set beyond reach: the analysis's
// own milliseconds end it.
constexpr int UNBOUNDED_SECONDS = 1 << 24;
constexpr int64_t MS_PER_SECOND = 1000;

// Gathers the search's complete lines and ends the search at its time.
class AnalysisReporter : public SearchReporter {
  public:
    AnalysisReporter(SearchContext& ctx, int64_t deadline, AnalysisListener& listener)
        : ctx_(ctx), deadline_(deadline), listener_(listener) {}

    bool StatsOpen() override { return false; }
    void StatsText(int, const char*) override {}

    void Line(const Position&, const SearchLine& line) override {
        if (line.bound != LineBound::Complete || line.lineNumber < 1 || line.lineNumber > MAX_ANALYSIS_LINES) return;
        AnalysisLine& kept = report.lines[line.lineNumber - 1];
        kept.score = line.score;
        kept.depth = line.depth;
        kept.selDepth = line.selDepth;
        kept.length = 0;
        for (int i = 1; line.moves[i] != NO_MOVE && kept.length < MAX_ANALYSIS_MOVES; i++)
            kept.moves[kept.length++] = line.moves[i];
        if (report.lineCount < line.lineNumber) report.lineCount = line.lineNumber;
        Count(line.nodes, line.elapsedMs);
        listener_.Report(report);
        if (deadline_ != 0 && MonotonicMs() >= deadline_) ctx_.stop = 1;
    }

    // The first iteration always ends, so that a stopped analysis by its time has a line.
    void MoveSearched() override {
        if (deadline_ == 0 || ++looks_ < CLOCK_LOOK_NODES) return;
        looks_ = 0;
        if (ctx_.depth > 1 && MonotonicMs() >= deadline_) ctx_.stop = 1;
    }

    void Count(int64_t nodes, int64_t elapsedMs) {
        report.nodes = nodes;
        report.elapsedMs = elapsedMs;
        report.nodeRate = elapsedMs > 0 ? nodes * MS_PER_SECOND / elapsedMs : 0;
    }

    AnalysisReport report;

  private:
    SearchContext& ctx_;
    const int64_t deadline_;
    AnalysisListener& listener_;
    int looks_ = 0;
};

int DepthLimit(const SearchContext& ctx) {
    return ctx.settings.maxSearchDepth < MAX_SEARCH_DEPTH ? ctx.settings.maxSearchDepth : MAX_SEARCH_DEPTH;
}
}  // namespace

AnalysisReport AnalysePosition(SearchContext& ctx, Position& pos, int side, const AnalysisLimits& limits,
                               AnalysisListener& listener) {
    const int64_t start = MonotonicMs();
    AnalysisReporter reporter(ctx, limits.ms > 0 ? start + limits.ms : 0, listener);
    SearchReporter* const formerReporter = ctx.reporter;
    const int formerLastTo = pos.lastTo;
    ctx.reporter = &reporter;
    // Nothing of the game: its contempt, its depth limit.
    ctx.settings = EngineSettings{};
    ctx.settings.lines = limits.lines < 1 ? 1 : limits.lines > MAX_ANALYSIS_LINES ? MAX_ANALYSIS_LINES : limits.lines;
    ResetSearchContext(ctx);
    // Every legal move a choice: a lone one is searched on like any other, not played at once.
    MoveNode legal[MAX_LEGAL_MOVES];
    RestrictRootMoves(ctx, legal, LegalMoves(pos, side, legal));
    ctx.depthOffset = 0;
    ctx.responseTime = UNBOUNDED_SECONDS;
    ctx.extraTime = 0;
    ctx.timeCap = 0;
    ctx.clockTimed = false;
    ctx.elapsed = 0;
    ctx.lastElapsed = 0;
    StartSearchRoot(ctx, pos, side, PrepareSearchRoot(ctx, pos, side));
    // A position without a move is no line: its score is the game's result.
    if (ctx.rootChoiceCount > 0) IterateSelective(ctx, pos, side, DepthLimit(ctx));
    reporter.Count(ctx.nodeCount, MonotonicMs() - start);
    ForgetSearch(ctx);
    ctx.rootChoiceCount = 0;
    ctx.reporter = formerReporter;
    pos.lastTo = formerLastTo;
    return reporter.report;
}
