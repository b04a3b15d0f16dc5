// Whole games the computer plays against itself, as "&Both" plays them: the
// position stays consistent after every move, the record stays inside the
// Game List, and every game ends.
#include <string>

#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/driver.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "search_support.h"
#include "engine/newgame.h"

namespace {
class SelfPlayTest : public SearchTest {
  protected:
    // Plays both sides from the position set up until the game is over.
    void PlayOut(int depth, int randomMargin) {
        options.bothSides = 1;
        gameSearch.eval.randomMargin = randomMargin;
        gameSearch.settings.maxSearchDepth = depth;
        int side = sideToMove;
        int calls = 0;
        while (!options.gameOver && calls <= GAME_RECORD_LIMIT) {
            const int before = gamePosition.movesPlayed;
            ChooseComputerMove(gameSearch, gamePosition, nullptr, side, MODE_PLAY);
            calls++;
            EXPECT_TRUE(PositionIsConsistent(gamePosition)) << "after move " << gamePosition.movesPlayed;
            EXPECT_LE(gamePosition.movesPlayed, GAME_RECORD_LIMIT);
            if (gamePosition.movesPlayed == before) {
                EXPECT_TRUE(options.gameOver) << "no move and the game goes on, move " << gamePosition.movesPlayed;
                break;
            }
            EXPECT_EQ(gamePosition.movesPlayed, before + 1);
            if (HasFailure()) break;
            side = otherSide[side];
        }
        EXPECT_TRUE(options.gameOver) << "still going after " << calls << " moves";
        // Over by a mate, a draw or the length of the record, nothing else.
        const std::string last = headless.boxes.empty() ? "" : headless.boxes.back();
        EXPECT_TRUE(last == TEXT_COMPUTER_MATES || last == TEXT_OPPONENT_MATES || last == TEXT_DRAW_GAME ||
                    gamePosition.movesPlayed == GAME_RECORD_LIMIT)
            << "after " << gamePosition.movesPlayed << " moves, last box '" << last << "'";
        sideToMove = side;
    }
};

TEST_F(SelfPlayTest, GamesFromTheStartEnd) {
    // The random term makes each of the later games a different one.
    for (int margin : {0, 6, 6, 6}) {
        StartNewGame(nullptr);
        SetUpPosition(START_FEN);
        PlayOut(2, margin);
        if (HasFailure()) return;
    }
}

// A record built from knight shuffles, each run broken by a pawn move before
// the fifty-move rule applies: the self-played rest of the game runs into the
// move limit rather than a draw.
std::string LongGameMoves(int plies) {
    constexpr const char* pawnPairs[] = {"a2a3 a7a6 ", "h2h3 h7h6 ", "b2b3 b7b6 ", "g2g3 g7g6 ", "c2c3 c7c6 "};
    constexpr int SHUFFLE_RUN = 88;  // plies, a multiple of four below a hundred
    std::string moves;
    for (int pair = 0; (pair + 1) * (SHUFFLE_RUN + 2) <= plies; pair++) {
        for (int i = 0; i < SHUFFLE_RUN / 4; i++) moves += "g1f3 g8f6 f3g1 f6g8 ";
        moves += pawnPairs[pair];
    }
    return moves;
}

TEST_F(SelfPlayTest, ALongGameStopsAtTheMoveLimit) {
    SetUpPosition(START_FEN);
    PlayMoves(LongGameMoves(450).c_str());
    ASSERT_EQ(gamePosition.movesPlayed, 450);
    PlayOut(2, 0);
    EXPECT_EQ(gamePosition.movesPlayed, GAME_RECORD_LIMIT);
    EXPECT_TRUE(options.gameOver);
    // A record at the limit, loaded or with the game reopened, gets no further move.
    options.gameOver = 0;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, sideToMove, MODE_PLAY);
    EXPECT_EQ(gamePosition.movesPlayed, GAME_RECORD_LIMIT);
    EXPECT_TRUE(options.gameOver);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}
}  // namespace
