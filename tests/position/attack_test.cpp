// The attack test.
#include "engine/position/attack.h"
#include "position_support.h"

namespace {
class AttackTest : public PositionTest {};

TEST_F(AttackTest, AnswersWhetherASideAttacksASquare) {
    struct Case {
        const char* fen;
        const char* square;
        int side;
        int attacked;
    } cases[] = {
        // Pawns capture diagonally forward only.
        {"k7/8/8/8/4P3/8/8/7K w - - 0 1", "d5", WHITE, 1},
        {"k7/8/8/8/4P3/8/8/7K w - - 0 1", "f5", WHITE, 1},
        {"k7/8/8/8/4P3/8/8/7K w - - 0 1", "e5", WHITE, 0},
        {"k7/8/8/8/P7/8/8/7K w - - 0 1", "b5", WHITE, 1},
        {"k7/8/8/8/P7/8/8/7K w - - 0 1", "a5", WHITE, 0},
        {"k7/8/8/4p3/8/8/8/7K w - - 0 1", "d4", BLACK, 1},
        {"k7/8/8/4p3/8/8/8/7K w - - 0 1", "f4", BLACK, 1},
        {"k7/8/8/4p3/8/8/8/7K w - - 0 1", "d6", BLACK, 0},
        // A rook sees along an open file, and a piece of either colour blocks it.
        {"7k/8/8/8/8/8/8/R6K w - - 0 1", "a8", WHITE, 1},
        {"7k/8/8/8/P7/8/8/R6K w - - 0 1", "a8", WHITE, 0},
        {"7k/8/8/8/p7/8/8/R6K w - - 0 1", "a8", WHITE, 0},
        // A queen in front of a bishop attacks beyond; nothing sees through a blocker.
        {"k7/8/8/8/8/2Q5/1B6/7K w - - 0 1", "f6", WHITE, 1},
        {"k7/8/8/4p3/8/2Q5/1B6/7K w - - 0 1", "f6", WHITE, 0},
        {"7k/8/8/8/8/2N5/1B6/7K w - - 0 1", "d4", WHITE, 0},
        // Next to the king, even on a square of its own side.
        {START_FEN, "d1", WHITE, 1},
        {START_FEN, "e2", WHITE, 1},
        {START_FEN, "f3", WHITE, 1},
        {START_FEN, "f6", BLACK, 1},
        {START_FEN, "e4", WHITE, 0},
        {START_FEN, "e4", BLACK, 0},
        {START_FEN, "h3", WHITE, 1},
        // The occupant of the square itself does not count.
        {"7k/8/8/8/8/8/8/R6K w - - 0 1", "a1", WHITE, 0},
        // Knights jump over blockers.
        {"7k/8/8/8/8/8/PPP5/RN5K w - - 0 1", "d2", WHITE, 1},
        {"7k/8/8/8/8/8/PPP5/RN5K w - - 0 1", "d1", WHITE, 0},
    };
    for (const Case& c : cases) {
        Load(c.fen);
        EXPECT_EQ(IsSquareAttacked(gamePosition, Sq(c.square), c.side), c.attacked) << c.fen << " " << c.square;
    }
}
}  // namespace
