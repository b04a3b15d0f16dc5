#include "commands.h"

const CommandEntry commandTable[] = {
    {"uci", nullptr, UciCommand},
    {"isready", nullptr, IsReadyCommand},
    {"ucinewgame", nullptr, NewGameCommand},
    {"position", nullptr, PositionCommand},
    {"go", "perft", GoPerftCommand},
    {"perftbench", nullptr, PerftBenchCommand},
    {"eval", nullptr, EvalCommand},
    {"evalbench", nullptr, EvalBenchCommand},
    {"quit", nullptr, QuitCommand},
};

const int commandCount = sizeof commandTable / sizeof commandTable[0];
