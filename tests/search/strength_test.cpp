// The strength limit: its ratings, its caps on the search, and its choice
// among the root moves, which is seeded and stays within the level's margin.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/selective.h"
#include "engine/search/strength.h"
#include "engine/search/ttable.h"
#include "search_support.h"

namespace {
constexpr const char* MIDDLE_GAME = "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQ1RK1 w - - 0 7";
// Black's queen stands en prise to a pawn; nothing else is at stake.
constexpr const char* HANGING_QUEEN = "rnb1kbnr/pppp1ppp/8/4p3/3q4/2P1P3/PP1P1PPP/RNBQKBNR w KQkq - 0 4";

class StrengthTest : public SearchTest {
  protected:
    void TearDown() override {
        SetStrengthRating(FULL_STRENGTH);
        SeedStrength(1);
        SearchTest::TearDown();
    }

    // The move played from fen with the choices drawn from seed.
    Move PlayedMove(const char* fen, uint64_t seed, int depth) {
        SetUpPosition(fen);
        // Each search as the first of a game: nothing learnt before it counts.
        gameTable.Clear();
        SeedStrength(seed);
        Think(depth);
        return gamePosition.gameList[gamePosition.movesPlayed].move;
    }
};

TEST_F(StrengthTest, RatingsAreHeldInsideTheRangeAndNothingAboveZeroMeansFull) {
    const struct {
        int asked;
        int kept;
    } cases[] = {{1234, 1234},
                 {STRENGTH_MIN_RATING - 1, STRENGTH_MIN_RATING},
                 {STRENGTH_MAX_RATING + 1, STRENGTH_MAX_RATING},
                 {FULL_STRENGTH, FULL_STRENGTH},
                 {-5, FULL_STRENGTH}};
    for (const auto& c : cases) {
        SetStrengthRating(c.asked);
        EXPECT_EQ(strengthRating, c.kept) << c.asked;
    }
}

// The caps hold whatever time and depth the options allow.
TEST_F(StrengthTest, AWeakLevelSearchesFewNodesAndShallowly) {
    SetStrengthRating(STRENGTH_MIN_RATING);
    PlayedMove(MIDDLE_GAME, 1, 8);
    EXPECT_LE(gamePosition.gameList[gamePosition.movesPlayed].depth, 2);
    EXPECT_LT(gamePosition.gameList[gamePosition.movesPlayed].nodes, 3000);
    SetStrengthRating(1600);
    PlayedMove(MIDDLE_GAME, 1, 8);
    EXPECT_LT(gamePosition.gameList[gamePosition.movesPlayed].nodes, 40000);
    EXPECT_GT(gamePosition.gameList[gamePosition.movesPlayed].nodes, 3000);
}

// Above the classic search's highest level the selective one plays, under the
// level's node cap (looked at every few nodes), whichever search is chosen.
TEST_F(StrengthTest, TheLevelsAboveTheClassicOnesPlayTheSelectiveSearchUnderTheirCaps) {
    SetStrengthRating(1900);
    EXPECT_EQ(SelectiveSearchRuns(), 1);
    PlayedMove(MIDDLE_GAME, 1, 29);
    const int32_t nodes = gamePosition.gameList[gamePosition.movesPlayed].nodes;
    EXPECT_LE(nodes, 250000 + 1000);
    EXPECT_GT(nodes, 250000 / 4);
    SetStrengthRating(STRENGTH_MAX_RATING);
    EXPECT_EQ(SelectiveSearchRuns(), 1);
    SetStrengthRating(CLASSIC_TOP_RATING);
    EXPECT_EQ(SelectiveSearchRuns(), 0);
}

TEST_F(StrengthTest, TheWeakestLevelVariesItsMovesAndTheSameSeedRepeatsThem) {
    SetStrengthRating(STRENGTH_MIN_RATING);
    std::vector<Move> first;
    std::vector<Move> again;
    for (uint64_t seed = 1; seed <= 24; seed++) first.push_back(PlayedMove(MIDDLE_GAME, seed, 29));
    for (uint64_t seed = 1; seed <= 24; seed++) again.push_back(PlayedMove(MIDDLE_GAME, seed, 29));
    EXPECT_EQ(first, again);
    EXPECT_GE(std::set<Move>(first.begin(), first.end()).size(), 3u);
}

// A mistake stays within the margin: no level leaves a queen en prise.
TEST_F(StrengthTest, NoLevelMissesAQueenForNothing) {
    for (int rating : {STRENGTH_MIN_RATING, 1200, CLASSIC_TOP_RATING})
        for (uint64_t seed = 1; seed <= 12; seed++) {
            SetStrengthRating(rating);
            EXPECT_EQ(MoveTo(PlayedMove(HANGING_QUEEN, seed, 29)), Sq("d4")) << rating << " seed " << seed;
        }
    // The selective search's level chooses among the root moves it searched
    // exactly within its margin.
    for (uint64_t seed = 1; seed <= 12; seed++) {
        SetStrengthRating(2000);
        EXPECT_EQ(MoveTo(PlayedMove(HANGING_QUEEN, seed, 7)), Sq("d4")) << "2000 seed " << seed;
    }
}

// Whatever score a draw rule gave a root move, the choice takes only legal
// ones: here every move carries a draw's score, the king's steps beside the
// rook too.
TEST_F(StrengthTest, TheChoiceNeverTakesAnIllegalMoveThatScoresADraw) {
    SetStrengthRating(STRENGTH_MIN_RATING);
    std::set<std::string> chosen;
    for (uint64_t seed = 1; seed <= 24; seed++) {
        SetUpPosition("7k/8/8/8/8/8/1r6/K5R1 w - - 0 1");
        ASSERT_FALSE(HasFatalFailure());
        gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 1);
        // The searched best, a legal move, stands first as the search leaves it.
        for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++) {
            gameSearch.tree.nodes[i].score = 0;
            if (MakeMove(gameSearch.tree.nodes[i].from, gameSearch.tree.nodes[i].to) == MoveOf("a1b2"))
                std::swap(gameSearch.tree.nodes[i], gameSearch.tree.nodes[0]);
        }
        SeedStrength(seed);
        ChooseStrengthMove(gameSearch, gamePosition, WHITE);
        chosen.insert(MoveName(MakeMove(gameSearch.tree.nodes[0].from, gameSearch.tree.nodes[0].to)));
    }
    EXPECT_EQ(chosen.count("a1a2"), 0u);
    EXPECT_EQ(chosen.count("a1b1"), 0u);
    EXPECT_GE(chosen.size(), 3u);
}

// Nothing of a level stays behind when full strength is chosen again.
TEST_F(StrengthTest, FullStrengthAfterALevelSearchesAsBefore) {
    const Move before = PlayedMove(MIDDLE_GAME, 1, 4);
    const int32_t nodesBefore = gamePosition.gameList[gamePosition.movesPlayed].nodes;
    SetStrengthRating(1000);
    PlayedMove(MIDDLE_GAME, 1, 4);
    SetStrengthRating(FULL_STRENGTH);
    EXPECT_EQ(PlayedMove(MIDDLE_GAME, 7, 4), before);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].nodes, nodesBefore);
}
}  // namespace
