/*
 * Checks the exact text of the game listing, and the box shown when it cannot be written. A
 * typical test plays moves, puts fixed figures into the Game List, has WriteGameListing write a
 * temporary file and compares what is read back. The figures must go in after the moves, because
 * playing a move fills in its own entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/position/board.h"
#include "game/listing.h"
#include "game_support.h"
#include "headless/headless.h"

namespace {
const std::string HEADER = "\n"
                           "       score  depth   nodes  time                score  depth   nodes  time\n";

class ListingTest : public GameTest {
  protected:
    std::string Listing() {
        const std::string path = TempPath("chess.lst");
        WriteGameListing(gamePosition, nullptr, path.c_str());
        // A listing that succeeds is silent. EXPECT and not ASSERT, which cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(headless.boxIds.empty());
        return ReadWholeFile(path);
    }

    // Plays the moves and gives each entry fixed figures, as the computer's
    // moves and the clock would have.
    void PlayWithFigures(std::initializer_list<const char*> moves) {
        PlayMoves(moves);
        for (int i = 1; i <= gamePosition.movesPlayed; i++) {
            // Odd entries get zeros and even ones figures that depend on their number: entry 2 has
            // score -40, depth 5 and 2468 nodes, as the expected texts below show.
            gamePosition.gameList[i].score = i % 2 ? 0 : -20 * i;
            gamePosition.gameList[i].depth = i % 2 ? 0 : i + 3;
            gamePosition.gameList[i].nodes = i % 2 ? 0 : 1234 * i;
            gamePosition.gameList[i].time = i;
        }
    }
};

TEST_F(ListingTest, AnEmptyGame) { EXPECT_EQ(Listing(), HEADER + "\n\n"); }

// After a first move comes the gap of nine spaces before the second column, even when no second
// move follows.
TEST_F(ListingTest, AnOddNumberOfMovesEndsWithTheGap) {
    PlayWithFigures({"e4", "e5", "Nf3"});
    EXPECT_EQ(Listing(), HEADER + " e2e4      0      0       0     1"
                                  "         "
                                  " e7e5    -40      5    2468     2\n"
                                  " g1f3      0      0       0     3"
                                  "         "
                                  "\n\n");
}

TEST_F(ListingTest, ACountBeyondThirtyTwoBitsIsListedInFull) {
    PlayWithFigures({"e4", "e5"});
    // Needs more than 32 bits, which end at 4294967295. Set after PlayWithFigures, which would
    // overwrite it.
    gamePosition.gameList[2].nodes = 5000000000;
    EXPECT_NE(Listing().find(" e7e5    -40      5 5000000000     2\n"), std::string::npos) << Listing();
}

TEST_F(ListingTest, AnEvenNumberOfMovesEndsWithALineBreak) {
    PlayWithFigures({"e4", "e5"});
    EXPECT_EQ(Listing(), HEADER + " e2e4      0      0       0     1"
                                  "         "
                                  " e7e5    -40      5    2468     2\n"
                                  "\n\n");
}

TEST_F(ListingTest, WideFiguresShiftTheRestOfTheLine) {
    PlayWithFigures({"e4", "e5"});
    // The fields run move, score, depth, time, then the captured piece and colour, then nodes,
    // while the listing prints nodes before time.
    gamePosition.gameList[1] = {gamePosition.gameList[1].move, -9999, 27, 99999, NO_PIECE, NEUTRAL, 9999999, 0};
    gamePosition.gameList[2] = {gamePosition.gameList[2].move, -123456, 123, 123456, NO_PIECE, NEUTRAL, 12345678, 0};
    // Column widths are minimums and nothing is cut: -123456 takes seven places where -9999 fills
    // the five set aside, so what follows moves right by two.
    EXPECT_EQ(Listing(), HEADER + " e2e4  -9999     27 9999999 99999"
                                  "         "
                                  " e7e5  -123456     123 12345678 123456\n"
                                  "\n\n");
}

// The promotion reads a7a8 without the queen, and castling appears as the king's own step e1g1.
TEST_F(ListingTest, PromotionsAndCastlingShowTheCoordinatesOnly) {
    SetUpPosition("4k3/P7/8/8/8/8/8/4K2R w K - 0 1");
    PlayWithFigures({"a8q", "Kd7", "o-o"});
    EXPECT_EQ(Listing(), HEADER + " a7a8      0      0       0     1"
                                  "         "
                                  " e8d7    -40      5    2468     2\n"
                                  " e1g1      0      0       0     3"
                                  "         "
                                  "\n\n");
}

TEST_F(ListingTest, AFailedListingSaysSo) {
    // Two ways to fail: the first path cannot be opened because its folder is missing, while
    // /dev/full opens but refuses the data, which with buffered output may show only at the flush
    // or close.
    for (const std::string& path : {TempPath("no/such/folder.lst"), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        ResetHeadless();
        WriteGameListing(gamePosition, nullptr, path.c_str());
        ASSERT_EQ(headless.boxes.size(), 1u);
        EXPECT_EQ(headless.boxes[0], "Cannot write chess.lst");
        EXPECT_EQ(headless.boxIds[0], 0);
    }
}
}  // namespace
