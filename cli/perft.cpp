#include <chrono>
#include <cstdlib>

#include "../engine/position/attack.h"
#include "../engine/position/fen.h"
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
}  // namespace

void GoPerftCommand(const Words& words) {
    const int depth = words.size() == 3 ? ReadDepth(words[2]) : 0;
    if (words.size() != 3) SendInfo("usage: go perft <depth>");
    if (depth == 0) return;
    const int side = sideToMove;
    const int opponent = otherSide[side];
    plyStart[1] = 0;
    GenerateAllMoves(side, 1);
    uint64_t total = 0;
    for (int i = plyStart[1]; i < plyStart[2]; i++) {
        const MoveNode& node = tree[i];
        UndoValues undo;
        int increment;
        ApplyMove(side, node, undo, increment);
        if (!IsSquareAttacked(pieceSquares[side][0], opponent)) {
            const uint64_t count = Perft(opponent, depth - 1, 2);
            SendLine(CoordinateMove(node.from, node.to, node.flags) + ": " + std::to_string(count));
            total += count;
        }
        RetractMove(side, node, undo);
    }
    SendLine("");
    SendLine("Nodes searched: " + std::to_string(total));
}

// Leaves the start position set up as the engine's game.
void PerftBenchCommand(const Words& words) {
    const int depth = words.size() >= 2 ? ReadDepth(words[1]) : 6;
    if (depth == 0) return;
    std::string error;
    const int side = SetPositionFromFen(START_FEN, error);
    sideToMove = side;
    const auto start = std::chrono::steady_clock::now();
    const uint64_t leaves = Perft(side, depth);
    const auto stop = std::chrono::steady_clock::now();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(stop - start).count();
    const long long rate = ms > 0 ? static_cast<long long>(leaves * 1000 / ms) : 0;
    SendLine("perft " + std::to_string(depth) + " from the start position: " + std::to_string(leaves) +
             " leaf nodes in " + std::to_string(ms) + " ms, " + std::to_string(rate) + " nodes per second");
}
