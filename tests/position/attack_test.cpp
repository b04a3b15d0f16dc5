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

namespace {
// Over every move of a tree, the shortcuts of the check tests against the
// whole test of the king's square.
struct CheckShortcutTally {
    int moves = 0;
    int checks = 0;
    int leftInCheck = 0;
    int wrongLeft = 0;
    int wrongGives = 0;
};

void WalkChecks(Position& pos, MoveTree& tree, int side, int depth, int ply, CheckShortcutTally& tally) {
    const int enemy = otherSide[side];
    const bool inCheck = IsSquareAttacked(pos, pos.pieceSquares[side][0], enemy) != 0;
    GenerateAllMoves(pos, tree, noOrdering, side, ply);
    for (int i = tree.plyStart[ply]; i < tree.plyStart[ply + 1]; i++) {
        const MoveNode move = tree.nodes[i];
        UndoValues undo;
        int increment;
        ApplyMove(pos, side, move, undo, increment);
        const bool attacked = IsSquareAttacked(pos, pos.pieceSquares[side][0], enemy) != 0;
        tally.moves++;
        tally.leftInCheck += attacked;
        tally.wrongLeft += (LeftInCheck(pos, side, move, inCheck) != 0) != attacked;
        if (!attacked) {
            const bool checks = IsSquareAttacked(pos, pos.pieceSquares[enemy][0], side) != 0;
            tally.checks += checks;
            tally.wrongGives += (GivesCheck(pos, side, move) != 0) != checks;
            if (depth > 1) WalkChecks(pos, tree, enemy, depth - 1, ply + 1, tally);
        }
        RetractMove(pos, side, move, undo);
    }
}

// Pins, discovered and double checks, en passant along the king's rank,
// castling and promotions with check.
TEST_F(AttackTest, CheckShortcutsAgreeWithTheWholeTest) {
    const char* fens[] = {
        KIWIPETE,
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "4k3/8/8/2KPp2r/8/8/8/8 w - e6 0 2",
        "3k4/8/8/8/1b6/8/3B4/3RK2R w K - 0 1",
    };
    static MoveTree tree;
    CheckShortcutTally tally;
    for (const char* fen : fens) {
        const int side = Load(fen);
        tree.plyStart[1] = 0;
        WalkChecks(gamePosition, tree, side, 3, 1, tally);
    }
    EXPECT_EQ(tally.wrongLeft, 0) << "of " << tally.moves << " moves, " << tally.leftInCheck << " illegal";
    EXPECT_EQ(tally.wrongGives, 0) << "of " << tally.checks << " checks";
    EXPECT_GT(tally.checks, 1000);
    EXPECT_GT(tally.leftInCheck, 1000);
}
}  // namespace
