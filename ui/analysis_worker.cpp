#include "analysis_worker.h"

#include <memory>
#include <mutex>
#include <thread>

#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "window_state.h"

namespace {
// The analyses' own table, so that they neither wear out the game's entries
// nor race the computer's search for them, and a panel left open never
// changes the moves the computer plays.
constexpr int ANALYSIS_TABLE_MIB = 16;

// The latest report and whether the window has been told of it: the
// analysis never waits on the window, and a busy window skips what it missed.
struct ReportMailbox {
    std::mutex lock;
    AnalysisReport report;
    bool waiting = false;
    bool posted = false;
};

class MailboxListener : public AnalysisListener {
  public:
    HWND window = nullptr;
    ReportMailbox mailbox;

    void Report(const AnalysisReport& report) override {
        const std::lock_guard<std::mutex> hold(mailbox.lock);
        mailbox.report = report;
        mailbox.waiting = true;
        if (!mailbox.posted) mailbox.posted = PostMessageA(window, MSG_ANALYSIS_REPORT, 0, 0) != 0;
    }
};

// Made on the first analysis, kept to the end: a context is large.
struct Analyser {
    SearchContext ctx;
    TranspositionTable table;
};

std::unique_ptr<Analyser> analyser;
MailboxListener listener;
std::thread worker;
std::unique_ptr<Position> analysed;
AnalysisReport result;
AnalysisOwner owner = AnalysisOwner::Live;
unsigned analysisNumber = 0;
bool running = false;

void Join() {
    if (worker.joinable()) worker.join();
    running = false;
}

Analyser& TheAnalyser() {
    if (!analyser) {
        analyser = std::make_unique<Analyser>();
        analyser->table.Resize(ANALYSIS_TABLE_MIB);
        analyser->ctx.table = &analyser->table;
    }
    return *analyser;
}
}  // namespace

unsigned StartAnalysis(HWND window, const Position& root, int side, const AnalysisLimits& limits,
                       AnalysisOwner newOwner) {
    StopAnalysis();
    Analyser& a = TheAnalyser();
    analysed = std::make_unique<Position>(root);
    listener.window = window;
    {
        // A report posted to a window that went before taking it is lost
        // with it: the next one is posted again.
        const std::lock_guard<std::mutex> hold(listener.mailbox.lock);
        listener.mailbox.waiting = false;
        listener.mailbox.posted = false;
    }
    owner = newOwner;
    const unsigned number = ++analysisNumber;
    running = true;
    a.ctx.stop = 0;
    worker = std::thread([window, side, limits, number, &a] {
        result = AnalysePosition(a.ctx, *analysed, side, limits, listener);
        PostMessageA(window, MSG_ANALYSIS_DONE, number, 0);
    });
    return number;
}

AnalysisOwner RunningAnalysisOwner() { return owner; }

unsigned RunningAnalysisNumber() { return analysisNumber; }

bool TakeAnalysisReport(AnalysisReport& report) {
    const std::lock_guard<std::mutex> hold(listener.mailbox.lock);
    listener.mailbox.posted = false;
    if (!listener.mailbox.waiting) return false;
    report = listener.mailbox.report;
    listener.mailbox.waiting = false;
    return true;
}

bool TakeAnalysisResult(WPARAM number, AnalysisReport& report) {
    if (!running || number != analysisNumber) return false;
    Join();
    report = result;
    return true;
}

void StopAnalysis() {
    if (!running) return;
    // The search looks at the flag at every node.
    analyser->ctx.stop = 1;
    Join();
}

bool AnalysisRunning() { return running; }
