#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "commands.h"

int quitRequested;

namespace {
std::string pending;
bool inputEnded;

bool TakeLine(std::string& line) {
    const size_t end = pending.find('\n');
    if (end == std::string::npos) return false;
    line = pending.substr(0, end);
    pending.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// One read of whatever standard input holds; false at its end.
bool ReadMore() {
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<size_t>(n));
    return true;
}
}  // namespace

void SendLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SendInfo(const std::string& text) { SendLine("info string " + text); }

int ReadCommandLine(std::string& line, int wait) {
    while (!TakeLine(line)) {
        if (inputEnded) {
            if (pending.empty()) return -1;
            line.swap(pending);
            pending.clear();
            return 1;
        }
        if (!wait) {
            pollfd input = {STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, 0) <= 0) return 0;
        }
        if (!ReadMore()) inputEnded = true;
        else if (!wait && pending.find('\n') == std::string::npos) return 0;
    }
    return 1;
}
