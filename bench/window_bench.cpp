// Speed of the computer's search in the real main window, and how soon input
// stops it. Prints one line per figure:
//   window depth D nodes N ms T nps R
//   stop computer-search|thinking-ahead|analysis-new|analysis-move samples K p50 A p95 B max C (ms)
// The rate search answers 1. e4 at a fixed depth with the book off; the stop
// samples post a menu command into the computer's search, and a click beside
// the board into thinking on the user's time, from a second thread after a
// random delay, and time them to the end of the handling of the stopped
// search's end (its thread stopped and joined, its move played). The
// analysis samples post New, or the user's move, into the live analysis and
// time them to its thread's end.
// Usage: window_bench.exe [depth [samples]]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/driver.h"
#include "engine/search/report.h"
#include "engine/search/search.h"
#include "ui/analysis_worker.h"
#include "ui/resource.h"
#include "ui/shell.h"
#include "ui/turn.h"
#include "ui/turn_state.h"
#include "ui/window_state.h"

namespace {

constexpr int E2 = 12, E4 = 28;
constexpr int DEFAULT_DEPTH = 7;
constexpr int DEFAULT_SAMPLES = 20;
// Input arrives this long after the search started, so that it meets the
// search at every depth.
constexpr int EARLIEST_INPUT_MS = 100, LATEST_INPUT_MS = 600;

LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// Handles messages as the program's loop does until done() holds after one.
template <typename Done> void PumpUntil(Done done) {
    MSG message;
    while (!done()) {
        if (!GetMessageA(&message, nullptr, 0, 0)) std::exit(1);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool TurnDone() { return !TurnInProgress(); }

// A new game with the user to move, no book, no tone, nothing remembered.
void NewGame(HWND window, int depth, int seconds) {
    SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
    PumpUntil(TurnDone);
    SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
    options.toneOn = 0;
    options.tcOn = 0;
    options.fixedMoveTime = seconds;
    gameSearch.settings.maxSearchDepth = depth;
}

// The search's own time, from its start on its thread to its end reaching the
// window, as chess-engine's lines count theirs.
void MeasureRate(HWND window, int depth) {
    NewGame(window, depth, 99999);
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    int64_t endMs = 0;
    MSG message;
    while (endMs == 0) {
        if (!GetMessageA(&message, nullptr, 0, 0)) std::exit(1);
        const bool end = message.message == MSG_SEARCH_DONE;
        if (end) endMs = MonotonicMs();
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    PumpUntil([] { return gamePosition.movesPlayed == 2 && TurnDone(); });
    const double ms = static_cast<double>(endMs - gameSearch.startMs);
    long long nodes = gameSearch.nodeCount;
    std::printf("window depth %d nodes %lld ms %.0f nps %.0f\n", depth, nodes, ms, nodes * 1000.0 / ms);
}

bool SearchStopped() { return searchNesting == 0; }

// Runs one search that input stops: start posts what begins it, input what
// stops it (from another thread, after a random delay). Returns the
// milliseconds from the input to the end of the handling of the message
// after which stopped() holds (by default: the search's end).
template <typename Start, typename Input, typename Stopped = bool (*)()>
double StopSample(std::mt19937& random, Start start, Input input, Stopped stopped = SearchStopped) {
    std::atomic<LONGLONG> inputAt{0};
    int delay = std::uniform_int_distribution<int>(EARLIEST_INPUT_MS, LATEST_INPUT_MS)(random);
    start();
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        inputAt = Ticks();
        input();
    });
    LONGLONG stoppedAt = 0;
    MSG message;
    while (stoppedAt == 0) {
        if (!GetMessageA(&message, nullptr, 0, 0)) std::exit(1);
        TranslateMessage(&message);
        DispatchMessageA(&message);
        if (inputAt != 0 && stopped()) stoppedAt = Ticks();
    }
    sender.join();
    PumpUntil(TurnDone);
    return Milliseconds(stoppedAt - inputAt);
}

void PrintStops(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    auto at = [&](double fraction) { return ms[static_cast<size_t>(fraction * (ms.size() - 1) + 0.5)]; };
    std::printf("stop %s samples %zu p50 %.1f p95 %.1f max %.1f\n", what, ms.size(), at(0.5), at(0.95), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    int depth = argc > 1 ? std::atoi(argv[1]) : DEFAULT_DEPTH;
    int samples = argc > 2 ? std::atoi(argv[2]) : DEFAULT_SAMPLES;
    HWND window = StartProgram(GetModuleHandleA(nullptr), nullptr, SW_SHOW);
    if (!window) {
        std::fprintf(stderr, "window_bench: the program did not start\n");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    MeasureRate(window, depth);

    std::mt19937 random(1);
    std::vector<double> computer, ahead;
    for (int i = 0; i < samples; i++) {
        NewGame(window, MAX_SEARCH_DEPTH, 60);
        computer.push_back(StopSample(
            random, [&] { PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0); },
            [&] { PostMessageA(window, WM_COMMAND, IDM_NEW, 0); }));
    }
    PrintStops("computer-search", computer);

    for (int i = 0; i < samples; i++) {
        NewGame(window, MAX_SEARCH_DEPTH, 60);
        options.easyMode = 0;
        hintMove = E2 * 256 + E4;
        ahead.push_back(StopSample(
            random, [&] { PostTurnMessage(window, MSG_USER_TURN); },
            [&] { PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)); }));
    }
    PrintStops("thinking-ahead", ahead);

    // The live analysis, stopped by commands that need the board.
    SendMessageA(window, WM_COMMAND, IDM_ENGINE_ANALYSIS, 0);
    std::vector<double> analysisNew, analysisMove;
    auto analysing = [] { return AnalysisRunning() && RunningAnalysisOwner() == AnalysisOwner::Live; };
    auto analysisStopped = [&] { return !analysing(); };
    // The computer's answer to the move would follow: New, posted with it, takes its place.
    auto moveThenNew = [&] {
        PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
        PostMessageA(window, WM_COMMAND, IDM_NEW, 0);
    };
    for (int i = 0; i < samples; i++) {
        NewGame(window, 1, 60);
        analysisNew.push_back(StopSample(
            random, [&] { PumpUntil(analysing); }, [&] { PostMessageA(window, WM_COMMAND, IDM_NEW, 0); },
            analysisStopped));
        NewGame(window, 1, 60);
        analysisMove.push_back(StopSample(
            random, [&] { PumpUntil(analysing); }, moveThenNew, analysisStopped));
    }
    PrintStops("analysis-new", analysisNew);
    PrintStops("analysis-move", analysisMove);
    SendMessageA(window, WM_COMMAND, IDM_ENGINE_ANALYSIS, 0);

    DestroyWindow(window);
    return 0;
}
