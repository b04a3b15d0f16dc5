// The static exchange: what a capture wins once both sides have taken back.
#include "engine/position/exchange.h"
#include "position_support.h"

namespace {
struct ExchangeCase {
    const char* fen;
    const char* move;
    int flags;
    int gain;
    // Whether the victim alone is worth the capturing piece.
    bool atLeastItsWorth;
};

class ExchangeTest : public PositionTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, CountsTheWholeExchange) {
    const ExchangeCase& c = GetParam();
    Load(c.fen);
    const Move move = MoveOf(c.move);
    EXPECT_EQ(StaticExchange(gamePosition, MoveFrom(move), MoveTo(move), c.flags), c.gain) << c.fen << " " << c.move;
}

// The shortcut that spares counting must name exactly the captures that take
// as much as they risk, and so never one that loses.
TEST_P(ExchangeTest, TellsACaptureWorthItsPieceWithoutCounting) {
    const ExchangeCase& c = GetParam();
    Load(c.fen);
    const Move move = MoveOf(c.move);
    EXPECT_EQ(TakesAtLeastItsWorth(gamePosition, MoveFrom(move), MoveTo(move), c.flags), c.atLeastItsWorth)
        << c.fen << " " << c.move;
    if (c.atLeastItsWorth) {
        EXPECT_GE(c.gain, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, ExchangeTest,
    ::testing::Values(
        // An undefended pawn, and a defended one taken by a rook.
        ExchangeCase{"1k1r4/1pp4p/p7/4p3/8/P5P1/1PP4P/2K1R3 w - - 0 1", "e1e5", MOVE_CAPTURE, 100, false},
        ExchangeCase{"1k1r3q/1ppn3p/p4b2/4p3/8/P2N2P1/1PP1R1BP/2K1Q3 w - - 0 1", "d3e5", MOVE_CAPTURE, -250, false},
        // The queen behind the rook takes back only after it (an x-ray).
        ExchangeCase{"4k3/8/4p3/3p4/8/8/3R4/3QK3 w - - 0 1", "d2d5", MOVE_CAPTURE, -350, false},
        ExchangeCase{"4k3/8/8/3p4/8/8/3R4/3QK3 w - - 0 1", "d2d5", MOVE_CAPTURE, 100, false},
        // A pawn takes a knight that a bishop defends.
        ExchangeCase{"4k3/8/2b5/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", MOVE_CAPTURE, 250, true},
        // En passant, the victim off the destination square.
        ExchangeCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", MOVE_CAPTURE | MOVE_EN_PASSANT, 100, true},
        // A quiet move onto a square a pawn guards loses the piece.
        ExchangeCase{"4k3/8/2p5/8/2N5/8/8/4K3 w - - 0 1", "c4b6", 0, 0, false},
        ExchangeCase{"4k3/8/2p5/8/8/2N5/8/4K3 w - - 0 1", "c3d5", 0, -350, false},
        // A promotion counts the new queen, taken back by the rook.
        ExchangeCase{"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8", MOVE_PROMOTE | QUEEN, -100, false},
        // Taking while promoting wins at least the pawn given up; the king
        // takes nothing defended for free.
        ExchangeCase{"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8", MOVE_CAPTURE | MOVE_PROMOTE | QUEEN, 1550, true},
        ExchangeCase{"4k3/8/8/8/3p4/4p3/3K4/8 w - - 0 1", "d2e3", MOVE_CAPTURE, -1100, false},
        // A knight takes a bishop that a pawn defends: worth it all the same.
        ExchangeCase{"4k3/8/2p5/3b4/8/4N3/8/4K3 w - - 0 1", "e3d5", MOVE_CAPTURE, 5, true},
        // The other way round it loses the few points between them.
        ExchangeCase{"4k3/8/2p5/3n4/8/5B2/8/4K3 w - - 0 1", "f3d5", MOVE_CAPTURE, -5, false}));
}  // namespace
