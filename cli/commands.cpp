/*
 * Turns an input line into a handler call: the line is split at whitespace, the first table entry
 * that fits is looked up, and its handler gets all the words, command included.
 */
#include "commands.h"

#include <sstream>

const CommandEntry commandTable[] = {
    {"uci", nullptr, UciCommand, false},
    {"isready", nullptr, IsReadyCommand, false},
    {"ucinewgame", nullptr, NewGameCommand, false},
    {"position", nullptr, PositionCommand, false},
    {"go", "perft", GoPerftCommand, true},
    {"go", nullptr, GoCommand, true},
    {"stop", nullptr, SearchIdleCommand, false},
    {"ponderhit", nullptr, SearchIdleCommand, false},
    {"setoption", nullptr, SetOptionCommand, false},
    {"bench", nullptr, BenchCommand, true},
    {"perftbench", nullptr, PerftBenchCommand, true},
    {"eval", nullptr, EvalCommand, false},
    {"evalbench", nullptr, EvalBenchCommand, false},
    {"quit", nullptr, QuitCommand, false},
};

const int commandCount = sizeof commandTable / sizeof commandTable[0];

// A blank line gives an empty list, which callers must check before reading the first word.
Words SplitWords(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

const CommandEntry* FindCommand(const Words& words) {
    if (words.empty()) return nullptr;
    for (int i = 0; i < commandCount; i++) {
        const CommandEntry& entry = commandTable[i];
        if (words[0] != entry.name) continue;
        // For a bare "go" the size test keeps words[1] from being read; "go depth 6" fails the
        // comparison and goes on to the plain go entry, while "go perft 5" passes.
        if (entry.subcommand && (words.size() < 2 || words[1] != entry.subcommand)) continue;
        return &entry;
    }
    return nullptr;
}

void DispatchCommand(const std::string& line) {
    const Words words = SplitWords(line);
    if (words.empty()) return;
    const CommandEntry* entry = FindCommand(words);
    if (entry)
        entry->handler(words);
    else
        SendInfo("unknown command: " + line);
}
