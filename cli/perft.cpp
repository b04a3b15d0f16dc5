#include <chrono>
#include <cstdlib>

#include "../engine/position/attack.h"
#include "../engine/position/makemove.h"
#include "../engine/position/movegen.h"
#include "../engine/position/perft.h"
#include "commands.h"

namespace {
// The depth word of a perft command, or 0 when it is not a usable depth.
int ReadDepth(const std::string& text) {
    char* end = nullptr;
    const long depth = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || depth < 1 || depth > PERFT_DEPTH_LIMIT) {
        SendInfo("perft depth must be a number from 1 to " + std::to_string(PERFT_DEPTH_LIMIT) + ", not " + text);
        return 0;
    }
    return static_cast<int>(depth);
}

// Subtrees this deep or deeper look at the input first, so that stop ends
// even a long perft within a few milliseconds; smaller ones are counted by
// the engine's perft alone.
constexpr int POLL_DEPTH = 3;

// The walk's lists, one tree for the whole run of the command.
MoveTree perftTree;

uint64_t PolledPerft(int side, int depth, int ply) {
    if (depth < POLL_DEPTH) return Perft(gamePosition, perftTree, side, depth, ply);
    PollWhileBusy();
    if (stopWanted) return 0;
    GenerateAllMoves(gamePosition, perftTree, noOrdering, side, ply);
    uint64_t leaves = 0;
    for (int i = perftTree.plyStart[ply]; i < perftTree.plyStart[ply + 1] && !stopWanted; i++) {
        const MoveNode node = perftTree.nodes[i];
        UndoValues undo;
        int increment;
        ApplyMove(gamePosition, side, node, undo, increment);
        if (!IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]))
            leaves += PolledPerft(otherSide[side], depth - 1, ply + 1);
        RetractMove(gamePosition, side, node, undo);
    }
    return leaves;
}

// Perft of the engine's position, root move by root move; stop ends it.
// Calls show(move, count) for each legal root move; false when stopped.
template <typename Show> bool DividedPerft(int depth, uint64_t& total, Show show) {
    const int side = sideToMove;
    BeginBusy(false);
    perftTree.plyStart[1] = 0;
    GenerateAllMoves(gamePosition, perftTree, noOrdering, side, 1);
    total = 0;
    const int first = perftTree.plyStart[1];
    const int end = perftTree.plyStart[2];
    for (int i = first; i < end && !stopWanted; i++) {
        const MoveNode node = perftTree.nodes[i];
        UndoValues undo;
        int increment;
        ApplyMove(gamePosition, side, node, undo, increment);
        const bool legal = !IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]);
        const uint64_t count = legal ? PolledPerft(otherSide[side], depth - 1, 2) : 0;
        RetractMove(gamePosition, side, node, undo);
        if (!legal || stopWanted) continue;
        show(node, count);
        total += count;
    }
    const bool stopped = stopWanted != 0;
    EndBusy();
    return !stopped;
}
}  // namespace

void GoPerftCommand(const Words& words) {
    const int depth = words.size() == 3 ? ReadDepth(words[2]) : 0;
    if (words.size() != 3) SendInfo("usage: go perft <depth>");
    if (depth == 0) return;
    uint64_t total;
    const bool complete = DividedPerft(depth, total, [](const MoveNode& node, uint64_t count) {
        SendLine(CoordinateMove(node.from, node.to, node.flags) + ": " + std::to_string(count));
    });
    if (!complete) {
        SendInfo("perft stopped");
        return;
    }
    SendLine("");
    SendLine("Nodes searched: " + std::to_string(total));
}

// Leaves the start position set up as the engine's game.
void PerftBenchCommand(const Words& words) {
    const int depth = words.size() >= 2 ? ReadDepth(words[1]) : 6;
    if (depth == 0) return;
    currentGame = {START_FEN, {}};
    RestoreGame();
    const auto start = std::chrono::steady_clock::now();
    uint64_t leaves;
    const bool complete = DividedPerft(depth, leaves, [](const MoveNode&, uint64_t) {});
    const auto stop = std::chrono::steady_clock::now();
    if (!complete) {
        SendInfo("perftbench stopped");
        return;
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(stop - start).count();
    const long long rate = ms > 0 ? static_cast<long long>(leaves * 1000 / ms) : 0;
    SendLine("perft " + std::to_string(depth) + " from the start position: " + std::to_string(leaves) +
             " leaf nodes in " + std::to_string(ms) + " ms, " + std::to_string(rate) + " nodes per second");
}
