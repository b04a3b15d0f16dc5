// The commands of chess-engine. A handler gets the words of its line, the
// command first; to add a command, write its handler in a cli/*.cpp file of
// its own, declare it here and give it one line in the table (commands.cpp).
#pragma once

#include "engine.h"

struct CommandEntry {
    const char* name;
    // When set, the entry takes only lines whose second word is this one;
    // such entries come before the general entry of the same command.
    const char* subcommand;
    void (*handler)(const Words& words);
};

extern const CommandEntry commandTable[];
extern const int commandCount;

// uci.cpp
void UciCommand(const Words& words);
void IsReadyCommand(const Words& words);
void NewGameCommand(const Words& words);
void PositionCommand(const Words& words);
void QuitCommand(const Words& words);
// perft.cpp
void GoPerftCommand(const Words& words);
void PerftBenchCommand(const Words& words);
// eval_command.cpp
void EvalCommand(const Words& words);
void EvalBenchCommand(const Words& words);
// search_commands.cpp
void SendSearchOptions();
void GoCommand(const Words& words);
void SearchIdleCommand(const Words& words);
void SetOptionCommand(const Words& words);
void BenchCommand(const Words& words);
// strength_options.cpp: the option lines, and a setoption of one of them
// (1 when the name was one of them, with any complaint already sent).
void SendStrengthOptions();
void SeedStrengthFromClock();
int SetStrengthOption(const std::string& name, const std::string& value);
