#include <chrono>
#include <cstdlib>

#include "../engine/eval/attackmap.h"
#include "../engine/eval/evaluate.h"
#include "../engine/eval/examine.h"
#include "../engine/position/board.h"
#include "../engine/position/options.h"
#include "../engine/search/state.h"
#include "bench_positions.h"
#include "commands.h"

namespace {
// Scores the position for the side to move as the search scores its root:
// maps built, no hanging pieces counted yet, and no noise.
// The evaluation's state is the game search's, as the search would find it.
int ScoreForSideToMove() {
    EvalState& es = gameSearch.eval;
    BuildAttackMap(gamePosition, WHITE, es.attackMap[WHITE]);
    BuildAttackMap(gamePosition, BLACK, es.attackMap[BLACK]);
    es.hangingCount[WHITE] = es.hangingCount[BLACK] = 0;
    const int margin = es.randomMargin;
    es.randomMargin = 0;
    int score = 0;
    EvaluatePosition(es, gamePosition, sideToMove, score);
    es.randomMargin = margin;
    return score;
}
}  // namespace

void EvalCommand(const Words&) {
    PrepareEvaluation(gameSearch.eval, gamePosition);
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
    for (std::size_t i = 0; i < BENCH_POSITION_COUNT; i++) {
        const char* fen = BENCH_POSITIONS[i];
        std::string error;
        sideToMove = SetEnginePosition(fen, error);
        PrepareEvaluation(gameSearch.eval, gamePosition);
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; i++) checksum += ScoreForSideToMove();
        spent += std::chrono::steady_clock::now() - start;
        evaluations += rounds;
    }
    currentGame = {START_FEN, {}};
    RestoreGame();

    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
    const long long rate = ms > 0 ? evaluations * 1000 / ms : 0;
    SendLine("evalbench: " + std::to_string(evaluations) + " evaluations of " + std::to_string(BENCH_POSITION_COUNT) +
             " positions in " + std::to_string(ms) + " ms, " + std::to_string(rate) +
             " evaluations per second (checksum " + std::to_string(checksum) + ")");
}
