// The solved king, bishop and knight ending: known distances, escapes, and
// the longest mate of the ending.
#include <gtest/gtest.h>

#include "engine/eval/mate_table.h"
#include "test_support.h"

namespace {

// Checks the solved table in two ways. Parameterised cases look up single placements, given as
// square names, and compare the distance in plies; a plain test then sweeps all placements of the
// four pieces on distinct squares for the largest distance. Both prepare the table before the
// first lookup.
struct TableCase {
    const char* what;
    int strongToMove;
    const char* king;
    const char* bishop;
    const char* knight;
    const char* lone;
    // Counted in half-moves: with the strong side to move, mate in n is 2n - 1, so mate in six is
    // 11. With the lone king to move a win is an even number, 0 when it is already mated.
    int plies;
};

class MateTableTest : public ::testing::TestWithParam<TableCase> {
  protected:
    static void SetUpTestSuite() { PrepareBishopKnightTable(); }
};

TEST_P(MateTableTest, GivesTheDistanceToMate) {
    const TableCase& c = GetParam();
    EXPECT_EQ(BishopKnightMateDistance(c.strongToMove, Sq(c.king), Sq(c.bishop), Sq(c.knight), Sq(c.lone)), c.plies)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Positions, MateTableTest,
                         ::testing::Values(TableCase{"mated", 0, "g6", "f6", "e7", "h8", 0},
                                           TableCase{"mate in one", 1, "g6", "h4", "e7", "h8", 1},
                                           TableCase{"mate in six", 1, "f6", "c1", "g1", "h8", 11},
                                           // The same with the files mirrored: a light-squared bishop mates in a8.
                                           TableCase{"mate in six, light bishop", 1, "c6", "f1", "b1", "a8", 11},
                                           TableCase{"stalemate", 0, "b6", "e1", "c6", "a8", MATE_TABLE_DRAW},
                                           TableCase{"the knight can be taken", 0, "a1", "c1", "e4", "e5",
                                                     MATE_TABLE_DRAW},
                                           TableCase{"a guarded knight cannot", 0, "d3", "c1", "e4", "e5", 52}));

TEST(MateTableFacts, TheLongestMateTakesThirtyThreeMoves) {
    // The fixture's set-up does not cover this test, which is in another suite and may be run
    // alone.
    PrepareBishopKnightTable();
    int longest = 0;
    for (int king = 0; king < 64; ++king)
        for (int bishop = 0; bishop < 64; ++bishop)
            for (int knight = 0; knight < 64; ++knight)
                for (int lone = 0; lone < 64; ++lone) {
                    // Only shared squares are skipped; placements with touching kings are still
                    // looked up and must not return more than the expected maximum.
                    if (king == bishop || king == knight || king == lone || bishop == knight || bishop == lone ||
                        knight == lone)
                        continue;
                    const int plies = BishopKnightMateDistance(1, king, bishop, knight, lone);
                    if (plies > longest) longest = plies;
                }
    EXPECT_EQ(longest, 2 * 33 - 1);
}

}  // namespace
