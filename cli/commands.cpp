#include "commands.h"

#include <sstream>

const CommandEntry commandTable[] = {
    {"uci", nullptr, UciCommand},
    {"isready", nullptr, IsReadyCommand},
    {"ucinewgame", nullptr, NewGameCommand},
    {"position", nullptr, PositionCommand},
    {"go", "perft", GoPerftCommand},
    {"go", nullptr, GoCommand},
    {"stop", nullptr, SearchIdleCommand},
    {"ponderhit", nullptr, SearchIdleCommand},
    {"setoption", nullptr, SetOptionCommand},
    {"bench", nullptr, BenchCommand},
    {"perftbench", nullptr, PerftBenchCommand},
    {"eval", nullptr, EvalCommand},
    {"evalbench", nullptr, EvalBenchCommand},
    {"quit", nullptr, QuitCommand},
};

const int commandCount = sizeof commandTable / sizeof commandTable[0];

void DispatchCommand(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    if (words.empty()) return;
    for (int i = 0; i < commandCount; i++) {
        const CommandEntry& entry = commandTable[i];
        if (words[0] != entry.name) continue;
        if (entry.subcommand && (words.size() < 2 || words[1] != entry.subcommand)) continue;
        entry.handler(words);
        return;
    }
    SendInfo("unknown command: " + line);
}
