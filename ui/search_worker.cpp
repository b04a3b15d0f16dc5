#include "search_worker.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "dialogs.h"
#include "engine/search/helpers.h"
#include "engine/search/report.h"
#include "engine/search/selective.h"
#include "engine/search/state.h"
#include "game/play_settings.h"
#include "game/stats_text.h"
#include "window_state.h"

namespace {

constexpr int STATS_FIELDS[] = {STATS_BEST_LINE, STATS_DEPTH, STATS_POSITION, STATS_NODES, STATS_SCORE, STATS_RATE};
constexpr int FIELD_COUNT = sizeof STATS_FIELDS / sizeof STATS_FIELDS[0];
// The best line is the longest text.
constexpr int FIELD_SIZE = sizeof StatsLineText{}.line;

// The latest text of each field, and whether the window has been told of it:
// the search never waits on the window, and a busy window skips what it missed.
struct StatsMailbox {
    std::mutex lock;
    char texts[FIELD_COUNT][FIELD_SIZE];
    bool changed[FIELD_COUNT];
    bool posted;
    AnalysisReport line;
    bool lineChanged;
};

constexpr int64_t MS_PER_SECOND = 1000;

int FieldSlot(int field) {
    for (int i = 0; i < FIELD_COUNT; i++)
        if (STATS_FIELDS[i] == field) return i;
    return -1;
}

class WindowReporter : public SearchReporter {
  public:
    HWND window = nullptr;
    std::atomic<bool> shown{false};
    std::atomic<bool> stopWanted{false};
    // Set before the worker's thread starts, from the level in force.
    bool selective = false;
    StatsMailbox mailbox;

    std::atomic<bool> linesWanted{false};

    bool StatsOpen() override { return shown.load(std::memory_order_relaxed); }

    void StatsText(int field, const char* text) override {
        const int slot = FieldSlot(field);
        if (slot < 0) return;
        const std::lock_guard<std::mutex> hold(mailbox.lock);
        std::strncpy(mailbox.texts[slot], text, FIELD_SIZE - 1);
        mailbox.texts[slot][FIELD_SIZE - 1] = 0;
        mailbox.changed[slot] = true;
        Post();
    }

    // The statistics window and the analysis panel show the lines; with
    // neither, none is made.
    bool LinesWanted() override { return StatsOpen() || linesWanted.load(std::memory_order_relaxed); }

    // Formatted here, where the root of the line is at hand.
    void Line(const Position& root, const SearchLine& line) override {
        if (linesWanted.load(std::memory_order_relaxed) && line.lineNumber == 1) KeepLine(line);
        if (!StatsOpen()) return;
        StatsLineText text;
        FormatStatsLine(root, line, text);
        StatsText(STATS_DEPTH, text.depth);
        StatsText(STATS_SCORE, text.score);
        StatsText(STATS_BEST_LINE, text.line);
    }

    // The selective search reports every node: its stop waits for the first
    // iteration's end, before which the root holds no searched move to play.
    void MoveSearched() override {
        if (stopWanted.load(std::memory_order_relaxed) && (!selective || gameSearch.depth > 1)) gameSearch.stop = 1;
    }

  private:
    // Under the mailbox's lock.
    void Post() {
        if (!mailbox.posted) mailbox.posted = PostMessageA(window, MSG_SEARCH_STATS, 0, 0) != 0;
    }

    void KeepLine(const SearchLine& line) {
        AnalysisLine kept;
        kept.score = line.score;
        kept.depth = line.depth;
        kept.selDepth = line.selDepth;
        for (int k = 1; kept.length < MAX_ANALYSIS_MOVES && line.moves[k] != NO_MOVE; k++)
            kept.moves[kept.length++] = line.moves[k];
        const std::lock_guard<std::mutex> hold(mailbox.lock);
        mailbox.line.lineCount = 1;
        mailbox.line.lines[0] = kept;
        mailbox.line.nodes = line.nodes;
        mailbox.line.elapsedMs = line.elapsedMs;
        mailbox.line.nodeRate = line.elapsedMs > 0 ? line.nodes * MS_PER_SECOND / line.elapsedMs : line.nodes;
        mailbox.lineChanged = true;
        Post();
    }
};

WindowReporter reporter;
// Level Master's helpers, started beside each of the game's searches and
// stopped by the worker when its search ends.
SearchHelpers helpers;
std::thread worker;
// The worker's own position, and what it found.
std::unique_ptr<Position> searched;
SearchResult found;
// Numbers the searches, so that the end of one already taken is told apart.
WPARAM searchNumber = 0;
bool running = false;

void Join() {
    if (worker.joinable()) worker.join();
    running = false;
}

}  // namespace

void StartSearchWorker(HWND window, const Position& root, int side, int mode) {
    Join();
    searched = std::make_unique<Position>(root);
    reporter.window = window;
    reporter.shown = statsWindow != nullptr;
    const WPARAM number = ++searchNumber;
    running = true;
    // The game's search context is the worker's alone while it runs; the
    // settings changed meanwhile wait for the next search.
    gameSearch.settings = gameSettings;
    gameSearch.reporter = &reporter;
    gameSearch.stop = 0;
    reporter.stopWanted = false;
    reporter.selective = SelectiveSearchRuns() != 0;
    {
        // The last search's line belongs to another root, and what it posted
        // to a window gone since was lost with it.
        const std::lock_guard<std::mutex> hold(reporter.mailbox.lock);
        reporter.mailbox.lineChanged = false;
        reporter.mailbox.posted = false;
    }
    if (helpers.Threads() != masterThreads) helpers.SetThreads(masterThreads);
    helpers.Start(gameSearch, *searched, side);
    worker = std::thread([window, side, mode, number] {
        found = SearchMove(gameSearch, *searched, side, mode);
        helpers.Stop();
        PostMessageA(window, MSG_SEARCH_DONE, number, 0);
    });
}

bool SearchWorkerRunning() { return running; }

const Position& SearchedPosition() { return *searched; }

bool TakeSearchResult(WPARAM number, SearchResult& result) {
    if (!running || number != searchNumber) return false;
    Join();
    result = found;
    return true;
}

void StopComputerSearch() {
    if (running) reporter.stopWanted = true;
}

bool ComputerSearchStopAsked() { return reporter.stopWanted; }

void StopSearchWorker() {
    if (!running) return;
    StopComputerSearch();
    Join();
}

void ShowPostedStats() {
    StatsMailbox& mailbox = reporter.mailbox;
    char texts[FIELD_COUNT][FIELD_SIZE];
    bool changed[FIELD_COUNT];
    {
        // Copied out first: the search must not wait while the window writes.
        const std::lock_guard<std::mutex> hold(mailbox.lock);
        mailbox.posted = false;
        std::memcpy(texts, mailbox.texts, sizeof texts);
        std::memcpy(changed, mailbox.changed, sizeof changed);
        for (bool& field : mailbox.changed) field = false;
    }
    for (int i = 0; i < FIELD_COUNT; i++)
        if (changed[i] && statsWindow) SetDlgItemTextA(statsWindow, STATS_FIELDS[i], texts[i]);
}

void NoteStatsShown(bool shown) { reporter.shown = shown; }

void NoteSearchLinesWanted(bool wanted) { reporter.linesWanted = wanted; }

bool TakeSearchLine(AnalysisReport& report) {
    StatsMailbox& mailbox = reporter.mailbox;
    const std::lock_guard<std::mutex> hold(mailbox.lock);
    if (!mailbox.lineChanged) return false;
    mailbox.lineChanged = false;
    report = mailbox.line;
    return true;
}
