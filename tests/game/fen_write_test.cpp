#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/fen_write.h"
#include "game/pgn_read.h"
#include "game_support.h"

namespace {
class FenWriteTest : public GameTest {};

struct FenCase {
    const char* start;
    std::initializer_list<const char*> moves;
    const char* fen;
};

const FenCase fenCases[] = {
    {START_FEN, {}, START_FEN},
    // No black pawn can take on e3: no en-passant square.
    {START_FEN, {"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
    {START_FEN, {"g1f3", "g8f6"}, "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2"},
    // The pawn on e5 can take on d6.
    {START_FEN, {"e2e4", "g8f6", "e4e5", "d7d5"}, "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
    // The pawn on b5 could take on c6 only by uncovering its king.
    {"8/2p5/8/KP5r/8/8/8/4k3 b - - 0 1", {"c7c5"}, "8/8/8/KPp4r/8/8/8/4k3 w - - 0 2"},
    // A king move loses both rights, a rook move one.
    {START_FEN,
     {"e2e4", "e7e5", "e1e2", "h7h6", "h2h3", "h8h7"},
     "rnbqkbn1/pppp1ppr/7p/4p3/4P3/7P/PPPPKPP1/RNBQ1BNR w q - 1 4"},
    // The counters of a position read from FEN go on from there.
    {"4k3/8/8/8/8/8/8/R3K3 b Q - 12 40", {"e8d7", "a1a7"}, "8/R2k4/8/8/8/8/8/4K3 b - - 14 41"},
};

TEST_F(FenWriteTest, GivesTheCountersOfTheGameAndOnlyCapturableEnPassantSquares) {
    for (const FenCase& c : fenCases) {
        SCOPED_TRACE(c.fen);
        std::string error;
        ASSERT_GE(LoadFenGame(gamePosition, c.start, error), 0) << error;
        PlayMoves(c.moves);
        EXPECT_EQ(GameFen(gamePosition), c.fen);
    }
}

TEST_F(FenWriteTest, TellsFenFromPgn) {
    EXPECT_TRUE(IsFenText(START_FEN));
    EXPECT_TRUE(IsFenText("\r\n  8/8/8/8/8/8/8/K1k5 w - -\r\n"));
    EXPECT_FALSE(IsFenText("1. e4 e5"));
    EXPECT_FALSE(IsFenText("[FEN \"8/8/8/8/8/8/8/K1k5 w - - 0 1\"]"));
    EXPECT_FALSE(IsFenText(""));
}
}  // namespace
