// Reporting the search's progress through the reporter the search is given.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "state.h"

// Fields of the search statistics window written here.
constexpr int STATS_BEST_LINE = 103;
constexpr int STATS_DEPTH = 105;
constexpr int STATS_POSITION = 106;
constexpr int STATS_NODES = 107;
constexpr int STATS_SCORE = 108;
constexpr int STATS_RATE = 112;

// How a reported line's score stands: its iteration is complete, a root move
// has just improved on the best inside the iteration, or the move failed
// high and the score is only a lower bound.
enum class LineBound { Complete, Improved, Lower };

// One report of the search's line: the iteration's depth, the bound, the
// score for the side to move in the search's own scale, the nodes and the
// milliseconds since the search began, and the line as move codes from
// moves[1] up to NO_MOVE (a promotion carries its piece, see LineMove); with
// several lines asked for (EngineSettings::lines), which of them it is, best
// first from 1; and the deepest ply the iteration reached.
struct SearchLine {
    int depth;
    LineBound bound;
    int score;
    int64_t nodes;
    int64_t elapsedMs;
    const Move* moves;
    int lineNumber = 1;
    int selDepth = 0;
};

// Where a search's progress goes. It is called on the thread the search runs
// on; a front end whose window lives on another thread hands copies across.
class SearchReporter {
  public:
    // Whether the statistics are shown; when not, nothing is formatted for them.
    virtual bool StatsOpen() = 0;
    // One field of the statistics (STATS_DEPTH, STATS_POSITION, ...).
    virtual void StatsText(int field, const char* text) = 0;
    // A line of the search, its moves played from root.
    virtual void Line(const Position& root, const SearchLine& line) = 0;
    // Once for every move searched while the search is not stopped: where a
    // front end applies limits of its own (nodes, milliseconds, its input).
    virtual void MoveSearched() = 0;
    // Whether the search's lines are wanted at all: when not, none is
    // settled for Line. The reporter decides, never the game's options, so
    // that a search beside the game reports as its own front end asks.
    virtual bool LinesWanted() { return true; }
    // The root move the search turns to, and its number in the root's order from 1.
    virtual void RootMove(const Position&, const MoveNode&, int) {}

  protected:
    ~SearchReporter() = default;
};

// Reports nothing: a helper's search, a test's, a bench's.
class QuietReporter : public SearchReporter {
  public:
    bool StatsOpen() override { return false; }
    void StatsText(int, const char*) override {}
    void Line(const Position&, const SearchLine&) override {}
    void MoveSearched() override {}
    bool LinesWanted() override { return false; }
};

// The statistics through the front end's services (frontend.h), for the
// thread of the window: a search run there, and what is shown beside a turn.
class FrontEndReporter : public SearchReporter {
  public:
    bool StatsOpen() override;
    void StatsText(int field, const char* text) override;
    void Line(const Position& root, const SearchLine& line) override;
    void MoveSearched() override {}
};

// A steady clock in milliseconds: the times of the reported lines, and the
// one every front end times its searches by.
int64_t MonotonicMs();
// Where the elapsed time of the reported lines counts from: the search's start.
void StartReportClock(SearchContext& ctx);
void ReportDepth(const SearchContext& ctx, char marker);
void ReportScore(SearchReporter& reporter, int score);
void ReportCurrentMove(SearchReporter& reporter, Position& pos, int index, int from, int to);
// The root move at index of the context's tree, which the search turns to:
// the statistics' current move, and the reporter's RootMove.
void ReportRootMove(const SearchContext& ctx, Position& pos, int index);
void ReportNodes(SearchReporter& reporter, int64_t nodes, int64_t rate);
// The line is reported as SettleLine leaves it, side being to move at the
// root, as the lineNumber-th best (MultiPV), when the reporter wants lines.
void ReportBestLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, LineBound bound,
                    int lineNumber = 1);
// The announcement of a coming mate that a move's score makes, from the view
// of the side that moved: IDS_OPPONENT_SOON_MATES, IDS_COMPUTER_SOON_MATES or 0.
int ComingMateText(int score);
