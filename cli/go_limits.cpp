#include <cmath>
#include <cstdlib>

#include "../engine/search/report.h"
#include "../engine/search/time_use.h"
#include "go.h"

namespace {
// Kept back from a fixed time for the time the answer takes to reach the GUI.
constexpr int64_t MOVETIME_RESERVE_MS = 10;
// Numbers of go are held below this (about 35 years in milliseconds), so that
// the time plan's sums and products cannot overflow.
constexpr int64_t GO_NUMBER_CEILING = int64_t{1} << 40;
// What a time that cannot be read counts as: a short, safe clock.
constexpr int64_t UNREADABLE_TIME_MS = 1000;

struct GoWords {
    int64_t whiteTime = -1;
    int64_t blackTime = -1;
    int64_t whiteIncrement = 0;
    int64_t blackIncrement = 0;
    int64_t movesToGo = 0;
    int64_t moveTime = -1;
    int64_t depth = -1;
    int64_t nodes = -1;
    int64_t mate = -1;
};

// A word of go that takes a number, where the number goes, and what stands
// there when the number cannot be read: a value that still ends the search.
struct NumberWord {
    const char* name;
    int64_t GoWords::*target;
    int64_t whenUnreadable;
};

const NumberWord NUMBER_WORDS[] = {
    {"wtime", &GoWords::whiteTime, UNREADABLE_TIME_MS},
    {"btime", &GoWords::blackTime, UNREADABLE_TIME_MS},
    {"winc", &GoWords::whiteIncrement, 0},
    {"binc", &GoWords::blackIncrement, 0},
    {"movestogo", &GoWords::movesToGo, 0},
    {"movetime", &GoWords::moveTime, UNREADABLE_TIME_MS},
    {"depth", &GoWords::depth, 1},
    {"nodes", &GoWords::nodes, 1},
    {"mate", &GoWords::mate, 1},
};

// A word of go that is no move of searchmoves.
bool IsGoWord(const std::string& word) {
    for (const NumberWord& entry : NUMBER_WORDS)
        if (word == entry.name) return true;
    return word == "infinite" || word == "ponder" || word == "searchmoves";
}

// The legal moves after searchmoves, from words[next] on up to the next word
// of go; returns the index of the last word read.
size_t ReadSearchMoves(const Words& words, size_t next, std::vector<MoveNode>& moves) {
    for (; next < words.size() && !IsGoWord(words[next]); next++) {
        MoveNode move;
        std::string error;
        if (ReadLegalMove(words[next], move, error))
            moves.push_back(move);
        else
            SendInfo("go: searchmoves: " + error + " is left out");
    }
    return next - 1;
}

// A number of go: decimals are truncated, negatives count as 0 and huge
// values as the ceiling. Returns false for text that is no number.
bool ReadNumber(const std::string& text, int64_t& value) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(number)) return false;
    value = number <= 0                                        ? 0
            : number >= static_cast<double>(GO_NUMBER_CEILING) ? GO_NUMBER_CEILING
                                                               : static_cast<int64_t>(number);
    return true;
}
}  // namespace

SearchLimits ReadGoLimits(const Words& words, int side) {
    GoWords go;
    bool infinite = false;
    bool searchMovesGiven = false;
    SearchLimits result{MonotonicMs(), 0, 0, false, MAX_SEARCH_DEPTH, 0, 0, false, false, false, {}};
    for (size_t i = 1; i < words.size(); i++) {
        const std::string& word = words[i];
        const NumberWord* numberWord = nullptr;
        for (const NumberWord& entry : NUMBER_WORDS)
            if (word == entry.name) numberWord = &entry;
        if (numberWord) {
            int64_t& target = go.*(numberWord->target);
            const bool present = i + 1 < words.size();
            if (!present || !ReadNumber(words[i + 1], target)) {
                target = numberWord->whenUnreadable;
                SendInfo("go: " + word + " needs a number" + (present ? ", not " + words[i + 1] : "") + "; taking " +
                         std::to_string(target));
            }
            if (present) i++;
        } else if (word == "infinite") {
            infinite = true;
        } else if (word == "ponder") {
            result.pondering = true;
        } else if (word == "searchmoves") {
            searchMovesGiven = true;
            i = ReadSearchMoves(words, i + 1, result.searchMoves);
        } else {
            SendInfo("go: " + word + " is not supported and left out");
        }
    }
    const int64_t left = side == WHITE ? go.whiteTime : go.blackTime;
    const int64_t increment = side == WHITE ? go.whiteIncrement : go.blackIncrement;
    if (go.moveTime >= 0) {
        result.timed = true;
        result.softMs = result.hardMs = go.moveTime > MOVETIME_RESERVE_MS ? go.moveTime - MOVETIME_RESERVE_MS : 1;
    } else if (left >= 0) {
        const ClockPlan plan = PlanClockMs(left, increment, go.movesToGo);
        result.timed = true;
        result.softMs = plan.softMs;
        result.hardMs = plan.hardMs;
    }
    result.nodes = go.nodes > 0 ? go.nodes : go.nodes == 0 ? 1 : 0;
    if (go.mate >= 0) {
        // A mate in n moves is seen within 2n - 1 plies; two more give the
        // search's extensions room, and without a mate the search ends there.
        result.mateMoves = go.mate > 0 ? static_cast<int>(go.mate < MAX_SEARCH_DEPTH ? go.mate : MAX_SEARCH_DEPTH) : 1;
        const int64_t plies = 2 * static_cast<int64_t>(result.mateMoves) + 1;
        result.depth = plies < MAX_SEARCH_DEPTH ? static_cast<int>(plies) : MAX_SEARCH_DEPTH;
    }
    if (go.depth >= 0) {
        const int64_t depth = go.depth < 1 ? 1 : go.depth;
        if (depth < result.depth) result.depth = static_cast<int>(depth);
    }
    if (searchMovesGiven && result.searchMoves.empty())
        SendInfo("go: searchmoves names no legal move; searching every move");
    const bool unbounded = !result.timed && go.depth < 0 && go.nodes < 0 && go.mate < 0;
    result.waitForStop = infinite || result.pondering;
    result.gameMove = !result.waitForStop && go.depth < 0 && go.nodes < 0 && go.mate < 0 && !searchMovesGiven;
    // Without any limit only infinite searches on: a bare go is answered
    // after the first iteration.
    if (unbounded && !infinite) result.depth = 1;
    return result;
}
