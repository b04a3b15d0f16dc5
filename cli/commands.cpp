#include "commands.h"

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
