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
    // Whether the command runs long and stops on stop (lines after it wait).
    bool busy;
};

extern const CommandEntry commandTable[];
extern const int commandCount;
// The table entry for a line's words, or null.
const CommandEntry* FindCommand(const Words& words);
Words SplitWords(const std::string& line);

// uci.cpp
void UciCommand(const Words& words);
void IsReadyCommand(const Words& words);
void NewGameCommand(const Words& words);
void PositionCommand(const Words& words);
void QuitCommand(const Words& words);
// Starts the game afresh keeping the engine's settings (ucinewgame, bench).
void StartFreshGame();
// perft.cpp
void GoPerftCommand(const Words& words);
void PerftBenchCommand(const Words& words);
// eval_command.cpp
void EvalCommand(const Words& words);
void EvalBenchCommand(const Words& words);
// go.cpp
void GoCommand(const Words& words);
void SearchIdleCommand(const Words& words);
// options.cpp
void SendOptions();
void SetOptionCommand(const Words& words);
// bench.cpp
void BenchCommand(const Words& words);
// strength_options.cpp: UCI_LimitStrength and UCI_Elo for the option table
// (a setter returns what was wrong with the value, "" when it was taken).
extern const char* const ELO_DECLARATION;
void SeedStrengthFromClock();
std::string SetLimitStrength(const std::string& value);
std::string SetElo(const std::string& value);
