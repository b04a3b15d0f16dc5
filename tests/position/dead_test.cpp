// Positions in which neither side can ever give mate.
#include "engine/position/dead.h"
#include "position_support.h"

namespace {
class DeadPositionTest : public PositionTest {};

TEST_F(DeadPositionTest, OnlyTheMaterialThatCannotMate) {
    const struct {
        const char* fen;
        int dead;
    } cases[] = {
        {"8/8/3k4/8/8/8/8/4K3 w - - 0 1", 1},
        {"8/8/3k4/8/8/8/8/4KB2 w - - 0 1", 1},
        {"8/8/3kn3/8/8/8/8/4K3 b - - 0 1", 1},
        // Bishops on light squares (e6, f1), and on dark ones (c1, f8, g1).
        {"8/8/3kb3/8/8/8/8/4KB2 w - - 0 1", 1},
        {"5b2/8/3k4/8/8/8/8/2B1K1B1 w - - 0 1", 1},
        // A bishop on each colour, two knights, a knight with a bishop, or any
        // pawn, rook or queen can still mate.
        {"8/8/3k1b2/8/8/8/8/4KB2 w - - 0 1", 0},
        {"8/8/3k4/8/8/8/8/4KNN1 w - - 0 1", 0},
        {"8/8/3kn3/8/8/8/8/4KN2 w - - 0 1", 0},
        {"8/8/3kb3/8/8/8/8/4KN2 w - - 0 1", 0},
        {"8/8/3k4/8/8/8/8/4KBN1 w - - 0 1", 0},
        {"8/8/3k4/8/8/8/4P3/4K3 w - - 0 1", 0},
        {"8/8/3kp3/8/8/8/8/4KB2 w - - 0 1", 0},
        {"8/8/3k4/8/8/8/8/4KR2 w - - 0 1", 0},
        {"8/8/3kq3/8/8/8/8/4K3 w - - 0 1", 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        EXPECT_EQ(IsDeadPosition(gamePosition), c.dead) << c.fen;
    }
}

// The flag's rule: the side left with time may still win only with more
// than a bare king or a lone minor piece, whatever the other side has.
TEST_F(DeadPositionTest, MatingMaterialOfOneSide) {
    const struct {
        const char* fen;
        int white;
        int black;
    } cases[] = {
        {"8/8/3k4/8/8/8/8/4K3 w - - 0 1", 0, 0},   {"8/8/3kq3/8/8/8/8/4KB2 w - - 0 1", 0, 1},
        {"8/8/3k4/8/8/8/8/4KN2 w - - 0 1", 0, 0},  {"8/8/3kr3/8/8/8/8/4KNN1 w - - 0 1", 1, 1},
        {"8/8/3k4/8/8/8/8/4KBN1 w - - 0 1", 1, 0}, {"8/8/3kp3/8/8/8/8/4K3 w - - 0 1", 0, 1},
        {"8/8/3k4/8/8/8/8/4KR2 w - - 0 1", 1, 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        EXPECT_EQ(HasMatingMaterial(gamePosition, WHITE), c.white) << c.fen;
        EXPECT_EQ(HasMatingMaterial(gamePosition, BLACK), c.black) << c.fen;
    }
}
}  // namespace
