// Leaf counts of the legal move tree, against published counts and counts
// given by another engine for positions reached by random play, kept in
// perft_positions.txt.
#include "engine/position/perft.h"

#include <fstream>
#include <string>
#include <vector>

#include "position_support.h"

namespace {
class PerftTest : public PositionTest {};

struct PerftCase {
    std::string fen;
    int depth;
    uint64_t leaves;
};

// The positions and counts shared with tools/perft-bench.py: "FEN ; depth ;
// leaves" a line, '#' starting a comment.
std::vector<PerftCase> ReadPerftPositions() {
    std::ifstream file(CHESS_SOURCE_DIR "/tests/position/perft_positions.txt");
    std::vector<PerftCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t first = line.find(';');
        const size_t second = line.find(';', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            ADD_FAILURE() << "not a perft line: " << line;
            continue;
        }
        const std::string fen = line.substr(0, line.find_last_not_of(' ', first - 1) + 1);
        cases.push_back({fen, std::stoi(line.substr(first + 1)), std::stoull(line.substr(second + 1))});
    }
    return cases;
}

// Every count of the file, and the position unchanged by the walk.
TEST_F(PerftTest, SharedPositions) {
    const std::vector<PerftCase> cases = ReadPerftPositions();
    ASSERT_GE(cases.size(), 20u);
    for (const PerftCase& c : cases) {
        const int side = Load(c.fen.c_str());
        const PositionSnapshot before = PositionSnapshot::Take();
        EXPECT_EQ(Perft(gamePosition, side, c.depth), c.leaves) << c.fen << " depth " << c.depth;
        EXPECT_TRUE(PositionSnapshot::Take() == before) << c.fen;
    }
}

TEST_F(PerftTest, DepthZeroIsOneLeaf) {
    Load(START_FEN);
    EXPECT_EQ(Perft(gamePosition, WHITE, 0), 1u);
    // Mate and stalemate have no moves.
    EXPECT_EQ(Perft(gamePosition, Load("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), 1), 0u);
    EXPECT_EQ(Perft(gamePosition, Load("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), 1), 0u);
}
}  // namespace
