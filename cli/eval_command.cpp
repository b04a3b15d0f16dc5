#include <chrono>
#include <cstdlib>

#include "../engine/eval/attackmap.h"
#include "../engine/eval/evaluate.h"
#include "../engine/eval/examine.h"
#include "../engine/position/board.h"
#include "../engine/position/options.h"
#include "commands.h"

namespace {
// Scores the position for the side to move as the search scores its root:
// maps built, no hanging pieces counted yet, and no noise.
int ScoreForSideToMove() {
    BuildAttackMap(WHITE, attackMap[WHITE]);
    BuildAttackMap(BLACK, attackMap[BLACK]);
    hangingCount[WHITE] = hangingCount[BLACK] = 0;
    const int margin = options.randomMargin;
    options.randomMargin = 0;
    int score = 0;
    EvaluatePosition(sideToMove, score);
    options.randomMargin = margin;
    return score;
}

// Openings, middle games and endings, so that every scorer has its share.
const char* const BENCH_POSITIONS[] = {
    START_FEN,
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
    "r1bq1rk1/pp3ppp/2nbpn2/3p4/2PP4/1PN1PN2/PB3PPP/R2QKB1R w KQ - 2 9",
    "2kr3r/ppp2ppp/2n1bn2/2b1p1q1/4P3/2NP1N2/PPP1BPPP/R1BQ1RK1 w - - 4 9",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r3k1/5pp1/p3p2p/1p1bP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 30",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "8/8/4kpp1/3p4/p2P1P2/P3K1P1/8/8 w - - 0 40",
    "6k1/5ppp/8/8/8/8/1Q3PPP/6K1 b - - 0 50",
};
}  // namespace

void EvalCommand(const Words&) {
    PrepareEvaluation();
    SendLine("eval " + std::to_string(ScoreForSideToMove()));
}

// Evaluations per second over the fixed positions, each examined once as a
// root and then scored repeatedly with both attack maps rebuilt every time.
// Leaves the start position set up as the engine's game.
void EvalBenchCommand(const Words& words) {
    long rounds = 200000;
    if (words.size() >= 2) {
        char* end = nullptr;
        rounds = std::strtol(words[1].c_str(), &end, 10);
        if (*end != 0 || rounds < 1 || rounds > 100000000) {
            SendInfo("evalbench rounds must be a number from 1 to 100000000, not " + words[1]);
            return;
        }
    }
    long long evaluations = 0;
    long long checksum = 0;
    std::chrono::steady_clock::duration spent{};
    for (const char* fen : BENCH_POSITIONS) {
        std::string error;
        sideToMove = SetEnginePosition(fen, error);
        PrepareEvaluation();
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; i++) checksum += ScoreForSideToMove();
        spent += std::chrono::steady_clock::now() - start;
        evaluations += rounds;
    }
    currentGame = {START_FEN, {}};
    RestoreGame();

    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
    const long long rate = ms > 0 ? evaluations * 1000 / ms : 0;
    SendLine("evalbench: " + std::to_string(evaluations) + " evaluations of " +
             std::to_string(sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0]) + " positions in " +
             std::to_string(ms) + " ms, " + std::to_string(rate) + " evaluations per second (checksum " +
             std::to_string(checksum) + ")");
}
