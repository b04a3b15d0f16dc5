#include "engine/search/state.h"
#include "eval_support.h"

namespace {

struct WordCase {
    const char* fen;
    int side;
    const char* square;
    int word;
};

class AttackMapTest : public EvalTest {};

TEST_F(AttackMapTest, WordsCountAttackersAndTheirKinds) {
    const WordCase cases[] = {
        // Pawns, knight and king of the initial position.
        {START_FEN, WHITE, "f3", 0x4000 | 0x2800 | 3},
        {START_FEN, WHITE, "d3", 0x4000 | 2},
        {START_FEN, WHITE, "e2", 0x2800 | 0x1800 | 0x0200 | 0x0100 | 4},
        {START_FEN, WHITE, "f2", 0x0100 | 1},
        {START_FEN, WHITE, "e4", 0},
        {START_FEN, BLACK, "f6", 0x4000 | 0x2800 | 3},
        {START_FEN, BLACK, "e7", 0x2800 | 0x1800 | 0x0200 | 0x0100 | 4},
        // A ray stops at the first piece of either colour, which it marks:
        // the queen behind the rook reaches the rook, not the square beyond.
        {"4k3/8/8/8/8/8/R7/Q6K w - - 0 1", WHITE, "a3", 0x0401},
        {"4k3/8/8/8/8/8/R7/Q6K w - - 0 1", WHITE, "a2", 0x0201},
        {"4k3/8/8/8/8/r7/R7/Q6K w - - 0 1", WHITE, "a4", 0},
        {"4k3/8/8/8/8/r7/R7/Q6K w - - 0 1", BLACK, "a2", 0x0401},
        // Pawns mark their capture squares only, one on an edge file.
        {"4k3/8/8/8/8/8/P2P4/7K w - - 0 1", WHITE, "b3", 0x4001},
        {"4k3/8/8/8/8/8/P2P4/7K w - - 0 1", WHITE, "a3", 0},
        {"4k3/8/8/8/8/8/P2P4/7K w - - 0 1", WHITE, "c3", 0x4001},
        {"4k3/8/8/8/8/8/P2P4/7K w - - 0 1", WHITE, "e3", 0x4001},
        {"4k3/8/8/8/8/8/P2P4/7K w - - 0 1", WHITE, "d3", 0},
        {"4k3/p6p/8/8/8/8/8/4K3 w - - 0 1", BLACK, "b6", 0x4001},
        {"4k3/p6p/8/8/8/8/8/4K3 w - - 0 1", BLACK, "g6", 0x4001},
        // A knight and a bishop attacking one square: both bits, a count of 2.
        {"4k3/8/8/8/8/8/3B4/1N2K3 w - - 0 1", WHITE, "c3", 0x2800 | 0x1800 | 2},
    };
    for (const WordCase& c : cases) {
        Load(c.fen);
        BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
        BuildAttackMap(gamePosition, BLACK, gameSearch.eval.attackMap[BLACK]);
        EXPECT_EQ(gameSearch.eval.attackMap[c.side][Sq(c.square)], c.word) << c.fen << " " << c.square;
    }
}

TEST_F(AttackMapTest, PawnsMarkOneSquareOnAnEdgeFileAndTwoElsewhere) {
    const struct {
        const char* fen;
        int marked;
    } cases[] = {
        {"4k3/8/8/8/8/8/P7/K7 w - - 0 1", 1},
        {"4k3/8/8/8/8/8/7P/K7 w - - 0 1", 1},
        {"4k3/8/8/8/8/8/3P4/K7 w - - 0 1", 2},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
        int marked = 0;
        for (int s = 0; s < 64; ++s) marked += (gameSearch.eval.attackMap[WHITE][s] & ATTACK_PAWN_BIT) != 0;
        EXPECT_EQ(marked, c.marked) << c.fen;
    }
}

TEST_F(AttackMapTest, CheapMaskMakesKnightAndBishopAlike) {
    Load("4k3/8/8/8/8/8/8/1N2K2B w - - 0 1");
    BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
    const int knight = gameSearch.eval.attackMap[WHITE][Sq("a3")];
    const int bishop = gameSearch.eval.attackMap[WHITE][Sq("d5")];
    EXPECT_EQ(knight, 0x2801);
    EXPECT_EQ(bishop, 0x1801);
    EXPECT_EQ(knight & ATTACK_CHEAP_MASK, 0x0801);
    EXPECT_EQ(bishop & ATTACK_CHEAP_MASK, 0x0801);
}

struct SafeCase {
    const char* fen;
    const char* square;
    bool noSafeSquare;
};

TEST_F(AttackMapTest, HasNoSafeSquare) {
    const SafeCase cases[] = {
        // Knight on a1: b3 and c2 empty and both attacked.
        {"1rr4k/8/8/8/8/8/8/N6K w - - 0 1", "a1", true},
        // c2 no longer attacked.
        {"1r5k/8/8/8/8/8/8/N6K w - - 0 1", "a1", false},
        // A defended enemy bishop on b3 may be taken: its code is above the knight's.
        {"1rr4k/8/8/8/8/1b6/8/N6K w - - 0 1", "a1", false},
        // So may a defended piece of equal code.
        {"1rr4k/8/8/8/8/1n6/8/N6K w - - 0 1", "a1", false},
        // Own pieces on the targets offer nothing.
        {"2r4k/8/8/8/8/1P6/8/N6K w - - 0 1", "a1", true},
        // A rook hemmed in by its own pieces, its one empty square covered.
        {"4k3/8/8/8/8/3b4/P7/R1B1K3 w - - 0 1", "a1", true},
        {"4k3/8/8/8/8/8/P7/R1B1K3 w - - 0 1", "a1", false},
        // Blocked pawn with nothing to capture.
        {"4k3/8/8/4p3/4P3/8/8/4K3 w - - 0 1", "e4", true},
        // Blocked, but an enemy knight to take.
        {"4k3/8/8/3np3/4P3/8/8/4K3 w - - 0 1", "e4", false},
        // Push square covered by an enemy pawn: no double step is tried.
        {"4k3/8/8/8/3p4/8/4P3/K7 w - - 0 1", "e2", true},
        // Push square covered by a knight only: the double step to e4 is safe.
        {"4k3/8/8/5n2/8/8/4P3/K7 w - - 0 1", "e2", false},
        // ... unless an enemy pawn covers e4.
        {"4k3/8/8/3p1n2/8/8/4P3/K7 w - - 0 1", "e2", true},
        // Push square held as strongly by the own side (whole words compared).
        {"4k3/8/8/3p1n2/8/8/4P1N1/K7 w - - 0 1", "e2", false},
        // A black pawn walks down the board.
        {"4k3/4p3/4P3/8/8/8/8/K7 b - - 0 1", "e7", true},
        {"4k3/4p3/3PP3/8/8/8/8/K7 b - - 0 1", "e7", false},
    };
    for (const SafeCase& c : cases) {
        Load(c.fen);
        BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
        BuildAttackMap(gamePosition, BLACK, gameSearch.eval.attackMap[BLACK]);
        ScoreAs(gamePosition.squareColor[Sq(c.square)]);
        EXPECT_EQ(HasNoSafeSquare(gameSearch.eval.view, gamePosition, Sq(c.square)), c.noSafeSquare) << c.fen;
    }
}

}  // namespace
