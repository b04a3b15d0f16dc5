// Step tables, distance tables and square numbering.
#include <set>

#include "position_support.h"

namespace {
class StepTableTest : public PositionTest {};

std::vector<std::string> Names(const std::vector<int>& squares) {
    std::vector<std::string> names;
    for (int s : squares) names.push_back(SquareName(s));
    return names;
}

// The full walk of rayNext from an origin, as on an empty board.
std::vector<std::string> Walk(int stepType, const char* origin) {
    const int o = Sq(origin);
    std::vector<int> squares;
    for (int u = rayNext[stepType][o][o]; u != o && squares.size() < 64; u = rayNext[stepType][o][u])
        squares.push_back(u);
    return Names(squares);
}

// The pawn tables: the forward path and the capture squares.
std::vector<std::string> PawnPath(int stepType, const char* origin, const uint8_t (*table)[64][64]) {
    const int o = Sq(origin);
    std::vector<int> squares;
    for (int u = table[stepType][o][o]; u != o && squares.size() < 3; u = table[stepType][o][u]) squares.push_back(u);
    return Names(squares);
}

using Path = std::vector<std::string>;

TEST_F(StepTableTest, WalksRaysLongestFirstInDirectionOrder) {
    struct Case {
        int stepType;
        const char* origin;
        Path walk;
    } cases[] = {
        {KNIGHT, "a1", {"c2", "b3"}},
        {ROOK, "a1", {"b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}},
        {QUEEN, "d1", {"d2", "d3", "d4", "d5", "d6", "d7", "d8", "e1", "f1", "g1", "h1",
                       "e2", "f3", "g4", "h5", "c1", "b1", "a1", "c2", "b3", "a4"}},
        {KING, "e1", {"f1", "e2", "d1", "d2", "f2"}},
        {BISHOP, "d4", {"e5", "f6", "g7", "h8", "c5", "b6", "a7", "e3", "f2", "g1", "c3", "b2", "a1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Walk(c.stepType, c.origin), c.walk) << c.origin;
}

TEST_F(StepTableTest, SkipJumpsToTheNextRay) {
    const int a1 = Sq("a1");
    const uint8_t* skip = raySkip[ROOK][a1];
    EXPECT_EQ(skip[a1], Sq("b1"));
    for (const char* s : {"b1", "d1", "h1"}) EXPECT_EQ(skip[Sq(s)], Sq("a2")) << s;
    for (const char* s : {"a2", "a5", "a8"}) EXPECT_EQ(skip[Sq(s)], a1) << s;
    // The queen on d1: from anywhere on the d-file to e1, from the last ray to the end.
    const int d1 = Sq("d1");
    EXPECT_EQ(raySkip[QUEEN][d1][Sq("d5")], Sq("e1"));
    EXPECT_EQ(raySkip[QUEEN][d1][Sq("b3")], d1);
}

TEST_F(StepTableTest, PawnTablesHoldPathAndCaptureSquares) {
    struct Case {
        int stepType;
        const char* origin;
        Path forward, captures;
    } cases[] = {
        {PAWN, "e2", {"e3", "e4"}, {"d3", "f3"}},
        {PAWN, "a2", {"a3", "a4"}, {"b3"}},
        {PAWN, "h4", {"h5"}, {"g5"}},
        {PAWN, "c7", {"c8"}, {"b8", "d8"}},
        {BLACK_PAWN_STEPS, "e7", {"e6", "e5"}, {"f6", "d6"}},
        {BLACK_PAWN_STEPS, "a7", {"a6", "a5"}, {"b6"}},
        {BLACK_PAWN_STEPS, "d2", {"d1"}, {"e1", "c1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PawnPath(c.stepType, c.origin, rayNext), c.forward) << c.origin;
        EXPECT_EQ(PawnPath(c.stepType, c.origin, raySkip), c.captures) << c.origin;
    }
}

// Every walk of every piece from every square reaches exactly the squares
// its directions reach on an empty board, each once, and skipping from any
// square of a ray lands on the first square of a later ray or the end.
TEST_F(StepTableTest, EveryWalkCoversItsRaysExactly) {
    for (int t = KNIGHT; t <= KING; t++)
        for (int o = 0; o < 64; o++) {
            std::set<int> expected;
            for (int d = 0; d < 8 && stepDirections[t][d] != 0; d++) {
                int i = 21 + FileOf(o) + 10 * RankOf(o);
                for (int k = 0; k < stepLimit[t]; k++) {
                    i += stepDirections[t][d];
                    if (mailbox120[i] < 0) break;
                    expected.insert(mailbox120[i]);
                }
            }
            std::vector<int> walked;
            std::set<int> rayStarts = {o};
            for (int u = rayNext[t][o][o]; u != o && walked.size() <= 64; u = rayNext[t][o][u]) walked.push_back(u);
            for (int u = raySkip[t][o][o]; u != o && rayStarts.size() <= 9; u = raySkip[t][o][u]) rayStarts.insert(u);
            EXPECT_EQ(std::set<int>(walked.begin(), walked.end()), expected) << "type " << t << " from " << o;
            EXPECT_EQ(walked.size(), expected.size()) << "type " << t << " from " << o;
            for (int u : walked) EXPECT_TRUE(rayStarts.count(raySkip[t][o][u])) << "type " << t << " from " << o;
        }
}

TEST_F(StepTableTest, DistancesAndSquareNumbers) {
    EXPECT_EQ(kingDistance[Sq("a1")][Sq("h8")], 7);
    EXPECT_EQ(taxiDistance[Sq("a1")][Sq("h8")], 14);
    EXPECT_EQ(kingDistance[Sq("e4")][Sq("f6")], 2);
    EXPECT_EQ(taxiDistance[Sq("e4")][Sq("f6")], 3);
    EXPECT_EQ(kingDistance[Sq("c3")][Sq("c3")], 0);
    EXPECT_EQ(Sq("e1"), 4);
    EXPECT_EQ(Sq("e8"), 60);
    EXPECT_EQ(Sq("a8"), 56);
    EXPECT_EQ(mailbox120[21], 0);
    EXPECT_EQ(mailbox120[98], 63);
    EXPECT_EQ(mailbox120[29], -1);
    EXPECT_EQ(MakeMove(Sq("e7"), Sq("e8")), 52 * 256 + 60);
}
}  // namespace
