// Standard input is read by a thread of its own into a queue of lines, so
// that a running search only looks at the queue and never blocks on a read;
// this works alike on every platform, pipes and consoles.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine.h"

int quitRequested;

namespace {
struct InputQueue {
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::string> lines;
    // Until the reader starts there is no input to wait for (a caller that
    // hands lines to DispatchCommand itself, such as a fuzzing harness).
    bool ended = true;
};
// Never destroyed: the reader may still sit in a read while the process ends.
InputQueue& input = *new InputQueue;

void ReadInput() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::lock_guard<std::mutex> hold(input.lock);
        input.lines.push_back(line);
        input.arrived.notify_one();
    }
    const std::lock_guard<std::mutex> hold(input.lock);
    input.ended = true;
    input.arrived.notify_one();
}
}  // namespace

void SendLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SendInfo(const std::string& text) { SendLine("info string " + text); }

void StartInputReader() {
    input.ended = false;
    std::thread(ReadInput).detach();
}

int ReadCommandLine(std::string& line, int wait) {
    std::unique_lock<std::mutex> hold(input.lock);
    if (wait) input.arrived.wait(hold, [] { return !input.lines.empty() || input.ended; });
    if (input.lines.empty()) return input.ended ? -1 : 0;
    line = input.lines.front();
    input.lines.pop_front();
    return 1;
}

void ReturnCommandLines(const std::vector<std::string>& lines) {
    const std::lock_guard<std::mutex> hold(input.lock);
    input.lines.insert(input.lines.begin(), lines.begin(), lines.end());
}
