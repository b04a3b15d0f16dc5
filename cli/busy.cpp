// The input while a search or a long command runs. Commands are processed in
// the order they came: stop acts on the work running when it arrives, and once
// a line has to wait, every line after it waits too, so that a burst such as
// "go, stop, go, stop" gives each go its own search and its own stop. A
// position or a new piece of work ends a running search first, so that a
// search only stop would end never holds back the stop meant for it.
#include "../engine/search/search.h"
#include "commands.h"
#include "go.h"

int stopWanted;
int quitDuringSearch;

namespace {
std::vector<std::string> waitingLines;
// A search ends at once on quit; other work (bench, perft) finishes first, so
// that "bench" and "quit" piped together still give the figures.
bool searching;
// Set once a waiting line starts work of its own: the lines after it are its.
bool laterWorkWaits;

void Postpone(const std::string& line, const CommandEntry* entry) {
    waitingLines.push_back(line);
    if (entry && entry->busy) laterWorkWaits = true;
}

// A line that sets up or starts something of its own; a search it arrives in
// sends its bestmove first.
bool EndsSearch(const std::string& command, const CommandEntry* entry) {
    return command == "position" || (entry && entry->busy);
}

void HandleLineWhileBusy(const std::string& line) {
    const Words words = SplitWords(line);
    if (words.empty()) return;
    const CommandEntry* entry = FindCommand(words);
    const std::string& command = words[0];
    if (command == "quit" && !searching) {
        Postpone(line, entry);
        laterWorkWaits = true;
    } else if (command == "quit") {
        quitRequested = 1;
        stopWanted = 1;
        gameSearch.stop = 1;
        // The search ends the process at once, without its bestmove.
        quitDuringSearch = 1;
    } else if (laterWorkWaits) {
        Postpone(line, entry);
    } else if (searching && EndsSearch(command, entry)) {
        RequestSearchStop();
        Postpone(line, entry);
        laterWorkWaits = true;
    } else if (command == "isready" && stopWanted) {
        // Once stopped, the work ends soon: readyok follows what it sends.
        Postpone(line, entry);
    } else if (command == "stop") {
        RequestSearchStop();
    } else if (command == "ponderhit") {
        PonderHit();
    } else if (command == "isready") {
        SendLine("readyok");
    } else {
        Postpone(line, entry);
    }
}
}  // namespace

void BeginBusy(bool search) {
    searching = search;
    stopWanted = 0;
    laterWorkWaits = false;
    waitingLines.clear();
}

void PollWhileBusy() {
    std::string line;
    int result;
    while ((result = ReadCommandLine(line, 0)) == 1) HandleLineWhileBusy(line);
    if (result < 0 && searching) HandleLineWhileBusy("quit");
}

void WaitWhileBusy(const bool& waiting) {
    std::string line;
    while (waiting && !stopWanted && !quitRequested) {
        if (ReadCommandLine(line, 1) != 1) line = "quit";
        HandleLineWhileBusy(line);
    }
}

void EndBusy() {
    ReturnCommandLines(waitingLines);
    waitingLines.clear();
}
