// What one search owns, in one object handed by reference through the
// search: its move tree and ordering memory, its evaluation's state, its
// per-ply tables, its counts, limits and stop flag, and the table it shares.
#pragma once

#include <atomic>
#include <cstdint>

#include "../eval/eval_state.h"
#include "../position/board.h"
#include "../position/legal.h"
#include "../position/movegen.h"
#include "../position/ordering.h"
#include "settings.h"
#include "time_use.h"

class TranspositionTable;
class SearchReporter;

// The selective search's move-ordering memory: two killers a ply, and the
// History of the quiet moves that cut off, by side, origin and destination,
// which a new game clears (ResetSearchContext) and a new move keeps.
struct SelectiveOrdering {
    Move killers[PLY_TABLE_SIZE][2];
    int history[2][64 * 64];
    // The quiet move that last refuted each move (by its squares), per side replying.
    Move counters[2][64 * 64];
    // Each ply's static score on the current line (NO_STATIC_EVAL in check).
    int staticEval[PLY_TABLE_SIZE];
};

// A context is large (the tree, the tables): make it once and keep it, in
// static storage or on the heap, never on a thread's stack.
struct SearchContext {
    MoveTree tree;
    MoveOrdering order;
    SelectiveOrdering selective;
    EvalState eval;
    // The table this search reads and writes; several searches may share one.
    TranspositionTable* table;
    EngineSettings settings;

    int priorMoveScore[PLY_TABLE_SIZE];
    int positionalPart[PLY_TABLE_SIZE];
    int pawnPushFlag[PLY_TABLE_SIZE];
    int captureFlag[PLY_TABLE_SIZE];
    int checkingPiece[PLY_TABLE_SIZE];
    // Half-moves since the last capture or pawn move, at the node of each ply
    // of the line being searched; the root's comes from the game.
    int reversibleMoves[PLY_TABLE_SIZE];
    Move lineMove[PLY_TABLE_SIZE];
    Move killerMove[PLY_TABLE_SIZE];
    Move formerKiller[PLY_TABLE_SIZE];
    Move plyBestMove[PLY_TABLE_SIZE];
    // The table's move for the node being searched, tried first.
    Move suggestedMove;
    int positionalIncrement;
    // The average of the iterations' scores, and how far from it a score still
    // counts as steady.
    int scoreAverage;
    int scoreMargin;
    // The root's window, how often its position was seen before, and the line
    // of the last iteration.
    int rootAlpha;
    int rootBeta;
    int rootRepeats;
    Move bestLine[PLY_TABLE_SIZE];
    // With several lines asked for (settings.lines), the lines after the
    // first, as bestLine holds the first, and every line's last score.
    Move laterLines[MAX_SEARCH_LINES - 1][PLY_TABLE_SIZE];
    int lineScores[MAX_SEARCH_LINES];
    // The moves the root may play (from, to and promotion are compared); with
    // none, every legal move.
    MoveNode rootChoices[MAX_LEGAL_MOVES];
    int rootChoiceCount;
    // How far below the best score the root searches its other moves exactly,
    // so that a weaker level's choice among them sees true scores.
    int rootChoiceMargin;
    // The nodes the level allows each move's search (0: no cap).
    int64_t levelNodes;

    // The iteration being searched; 0 before the first, and the next search
    // then starts afresh.
    int depth;
    // The most plies below the root the iteration reached, quiescence
    // included (the selective search's; the classic search leaves 0).
    int selDepth;
    int64_t nodeCount;
    // Nodes per second of thinking, as last measured.
    int64_t nodeRate;
    // Set by the search itself or by its owner, from any thread, to end it;
    // the owner clears it before a search starts (a stop may come first).
    std::atomic<int> stop;

    // The time plan, in seconds: what the move may take and what it wants
    // beyond that, the seconds counted so far (last shown) and the node count
    // of the next look at the clock.
    int responseTime;
    int extraTime;
    // The seconds a timed game's move may never pass, whatever the search
    // finds (0: none).
    int timeCap;
    int elapsed;
    int lastElapsed;
    int64_t nextClockCheck;
    // The selective search on a game's clock plans in milliseconds instead:
    // whether it does, when its time counts from (MonotonicMs) and how its
    // iterations have used it.
    bool clockTimed;
    int64_t clockStartMs;
    TimeUse timeUse;
    // When the search began (MonotonicMs), for the times of its reported lines.
    int64_t startMs;
    // Where the search's progress goes, on the thread the search runs on.
    SearchReporter* reporter;
    // A helper of the selective search starts this many plies deeper than
    // the game's, so that the helpers search at varied depths.
    int depthOffset;
    // A helper's search leaves the game's choices (the book, the K+B+N
    // table) to the main search it runs beside.
    bool helper;
    // The nodes the helpers beside this search have counted so far.
    std::atomic<int64_t> helperNodes;
};

// The nodes of this search and of its helpers.
inline int64_t NodesOfAllThreads(const SearchContext& ctx) {
    return ctx.nodeCount + ctx.helperNodes.load(std::memory_order_relaxed);
}

// The next search in this context starts afresh: nothing searched before
// carries over.
void ForgetSearch(SearchContext& ctx);
// The context as a new game leaves it: the evaluation's memory of the game,
// the counts and the root's entries forgotten.
void ResetSearchContext(SearchContext& ctx);

// The game's search, the one the front ends run.
extern SearchContext gameSearch;
// The settings chosen for the game's searches. A front end whose search runs
// on a thread of its own changes these at any time, and hands each search a
// copy (gameSearch.settings) before its thread starts: a running search
// never sees a setting change under it.
extern EngineSettings gameSettings;
