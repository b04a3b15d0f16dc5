// The go command's limits and the search it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine/search/report.h"
#include "engine.h"

struct SearchLimits {
    int64_t startMs;  // go or ponderhit: what the time limits count from (MonotonicMs)
    int64_t softMs;  // no new iteration after this
    int64_t hardMs;  // the search stops here
    bool timed;
    int depth;  // the deepest iteration
    int64_t nodes;  // stop at about this many nodes; 0 for no limit
    int mateMoves;  // stop once a mate in this many moves is proved; 0 for none
    bool waitForStop;  // infinite or pondering: bestmove only after stop or ponderhit
    bool pondering;
    // A game's move (on the clock, or a bare go), which the book may answer:
    // no analysis (infinite, ponder), no depth, nodes or mate, no searchmoves.
    bool gameMove;
    // searchmoves: the legal ones named; empty for every move.
    std::vector<MoveNode> searchMoves;
};

extern SearchLimits limits;

// go_limits.cpp: reads the words of go into the limits. A word it cannot use
// is reported and left out, so that the GUI still gets its move.
SearchLimits ReadGoLimits(const Words& words, int side);

// threads.cpp: the Threads option, and the helper searches that run beside
// the game's selective search from its start to its end.
class SearchHelpers;
extern SearchHelpers engineHelpers;
std::string SetThreads(const std::string& value);

// options.cpp: how many best lines go reports (MultiPV).
extern int searchLines;

// go.cpp: stop and ponderhit as they act on a running search.
void RequestSearchStop();
void PonderHit();
// The engine's settings for one search to the given depth under the protocol.
void SetSearchOptions(int depth);
// Searches a copy of the game for side's move; the game stays as it is.
struct SearchResult;
class SearchReporter;
SearchResult SearchGame(int side, SearchReporter& reporter);

// book_policy.cpp: whether the engine plays from its own book, and whether the
// GUI analyses (UCI_AnalyseMode), when the book is never used.
extern int ownBook;
extern int analyseMode;
// Loads or frees the book as the game, the go and the options want, before a search.
void PrepareBook(bool gameMove);
// After the search (which played its move when moved): the book ran out if
// it was loaded and is gone now.
void NoteBookAfterSearch(bool hadBook, bool moved);
