// chess-engine's command lines, one input a session: each line goes through
// the engine's own command dispatch. This harness stands in for the input
// and output (cli/io.cpp); a search is bounded to a small depth so that the
// fuzzer keeps moving, and the speed benchmarks are left out.
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "engine/position/board.h"
#include "fuzz_support.h"
#include "headless/headless.h"

int quitRequested;

void SendLine(const std::string&) {}
void SendInfo(const std::string&) {}

// No line is ever waiting; a wait for one meets the end of the input, and
// lines handed back for later are never read again.
int ReadCommandLine(std::string&, int wait) { return wait ? -1 : 0; }
void ReturnCommandLines(const std::vector<std::string>&) {}

namespace {
constexpr int FUZZ_GO_DEPTH = 2;
constexpr int FUZZ_PERFT_DEPTH = 3;

std::string Bounded(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    if (words.empty()) return line;
    const std::string& command = words[0];
    if (command == "bench" || command == "perftbench" || command == "evalbench") return "";
    if (command != "go") return line;
    if (words.size() >= 3 && words[1] == "perft") {
        const bool small = words[2].size() == 1 && words[2][0] >= '0' && words[2][0] < '0' + FUZZ_PERFT_DEPTH;
        return "go perft " + (small ? words[2] : std::to_string(FUZZ_PERFT_DEPTH));
    }
    // The depth comes first, where no word of the line can take it as its number.
    std::string bounded = "go depth " + std::to_string(FUZZ_GO_DEPTH);
    for (size_t i = 1; i < words.size(); i++) {
        if (words[i] == "depth") {
            i++;
        } else if (words[i] != "infinite" && words[i] != "ponder") {
            bounded += " " + words[i];
        }
    }
    return bounded;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngineOnce();
    ResetHeadless();
    quitRequested = 0;
    DispatchCommand("ucinewgame");
    DispatchCommand("position startpos");
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; !quitRequested && std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        DispatchCommand(Bounded(line));
        Require(!quitDuringSearch, "the engine goes on after each line");
        RequireSoundPosition();
    }
    return 0;
}
