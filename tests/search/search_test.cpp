// The computer's move: mates, draws, repetitions and the driver's limits.
#include <string>

#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/eval/mate_table.h"
#include "engine/position/attack.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/killers.h"
#include "engine/search/search.h"
#include "engine/search/ttable.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "search_support.h"

namespace {
struct MateCase {
    const char* fen;
    int depth;
    const char* move;
    int score;
};

class MateTest : public SearchTest, public ::testing::WithParamInterface<MateCase> {};

TEST_P(MateTest, FindsTheMateAtASmallDepth) {
    const MateCase& c = GetParam();
    SetUpPosition(c.fen);
    Think(c.depth);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), c.move);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, c.score);
    EXPECT_EQ(gameSearch.tree.nodes[0].score, c.score);
}

INSTANTIATE_TEST_SUITE_P(Mates, MateTest,
                         ::testing::Values(MateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 2, "d1d8", 9998},
                                           MateCase{"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 2, "d8d1", 9998},
                                           MateCase{"r5k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1", 4, "e2e8", 9996},
                                           MateCase{"r5k1/2n2ppp/8/8/8/4R3/4RPPP/4Q1K1 w - - 0 1", 6, "e3e8", 9994}));

TEST_F(SearchTest, MateInOneIsAnnouncedAndEndsTheGame) {
    SetUpPosition("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    Think(5);
    EXPECT_EQ(headless.status[STATUS_COMPUTER_MOVE], "My move is d1d8");
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], TEXT_COMPUTER_MATES);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(hintMove, NO_MOVE);
    EXPECT_EQ(gameSearch.depth, 0);
}

// Played out against its own defence, a mate the computer announces comes no
// later than announced, and every later announcement is nearer.
TEST_F(SearchTest, AnAnnouncedMateComesAtItsDistance) {
    SetUpPosition("8/8/8/8/8/8/1k6/3K3R w - - 0 1");
    int announced = 0;
    int whiteMoves = 0;
    while (!options.gameOver && gamePosition.movesPlayed < 60) {
        const int side = sideToMove;
        Think(9);
        if (side == BLACK || gamePosition.movesPlayed == 0) continue;
        const int score = gamePosition.gameList[gamePosition.movesPlayed].score;
        if (announced > 0) {
            whiteMoves++;
            ASSERT_GT(score, 9000) << "the mate was lost after " << whiteMoves << " moves";
            EXPECT_LE((9999 - score + 1) / 2, announced - whiteMoves + 1) << "move " << gamePosition.movesPlayed;
        } else if (score > 9000) {
            announced = (9999 - score + 1) / 2;
            whiteMoves = 1;
        }
    }
    ASSERT_GT(announced, 0);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, 9998);
    EXPECT_LE(whiteMoves, announced);
}

TEST_F(SearchTest, ALongerMateIsAnnouncedAsComing) {
    SetUpPosition("r5k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1");
    Think(5);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], TEXT_COMPUTER_SOON_MATES);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(MoveName(hintMove), "a8e8");
}

// A mate read from the table at a shallow iteration may lie deeper than the
// one the search would find: the search goes on and plays the nearer mate.
TEST_F(SearchTest, AMateFromTheTableBeyondTheDepthDoesNotEndTheSearch) {
    SetUpPosition("k7/8/2K5/8/8/8/8/7R w - - 0 1");
    const MoveNode quiet{Sq("h1"), Sq("h2"), 0, NO_MOVE, 0};
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, WHITE, quiet, undo, increment);
    // Black to move at ply 2, mated at ply 9.
    gameTable.Store(gamePosition, BLACK, 2, -(9999 - 9), 20, -9990, -9990, NO_MOVE);
    RetractMove(gamePosition, WHITE, quiet, undo);
    Think(6);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), "c6c7");
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, 9996);
}

struct NoMoveCase {
    const char* fen;
    const char* userMove;
    const char* box;
};

class NoMoveTest : public SearchTest, public ::testing::WithParamInterface<NoMoveCase> {};

// Mated or stalemated at the root: nothing is played (and no move told), the
// game ends, and the user's move keeps its own Game List entry.
TEST_P(NoMoveTest, EndsTheGameWithTheRightMessage) {
    SetUpPosition(GetParam().fen);
    PlayMoves(GetParam().userMove);
    GameEntry& user = gamePosition.gameList[1];
    user.score = 17;
    user.depth = 3;
    user.time = 4;
    user.nodes = 5;
    Think(4);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(MoveName(user.move), GetParam().userMove);
    EXPECT_EQ(user.score, 17);
    EXPECT_EQ(user.depth, 3);
    EXPECT_EQ(user.time, 4);
    EXPECT_EQ(user.nodes, 5);
    EXPECT_EQ(headless.status[STATUS_COMPUTER_MOVE], "");
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], GetParam().box);
    EXPECT_EQ(options.gameOver, 1);
}

INSTANTIATE_TEST_SUITE_P(Root, NoMoveTest,
                         ::testing::Values(NoMoveCase{"7k/8/5K2/8/8/8/8/6Q1 w - - 0 1", "g1g7", TEXT_OPPONENT_MATES},
                                           NoMoveCase{"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7", TEXT_DRAW_GAME}));

// Runs one root iteration over the single root move given, as the driver would.
int SearchOnly(const char* move, int side, int depth) {
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ClearMoveOrdering(gameSearch);
    gamePosition.lastTo = -1;
    gameSearch.suggestedMove = NO_MOVE;
    gameSearch.stop = 0;
    gameSearch.nodeCount = 0;
    gameSearch.nextClockCheck = 0;
    gameSearch.tree.plyStart[1] = 0;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, 1);
    for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++)
        if (MakeMove(gameSearch.tree.nodes[i].from, gameSearch.tree.nodes[i].to) == MoveOf(move))
            gameSearch.tree.nodes[0] = gameSearch.tree.nodes[i];
    EXPECT_EQ(MakeMove(gameSearch.tree.nodes[0].from, gameSearch.tree.nodes[0].to), MoveOf(move));
    gameSearch.tree.plyStart[2] = 1;
    gameSearch.depth = depth;
    gameSearch.reversibleMoves[1] = gamePosition.movesPlayed - gamePosition.fiftyMoveBase;
    int repeats = 0;
    return SearchNode(gameSearch, gamePosition, side, 1, depth, -9000, 9000, gameSearch.bestLine, repeats);
}

// Against a lone king the scores differ by a few points a square: the move
// that raises alpha earns no bonus over those searched after it.
TEST_F(SearchTest, AgainstALoneKingTheBestMoveScoresExactlyItsEnding) {
    SetUpPosition("7k/8/8/8/8/2K5/2N5/2B5 w - - 0 1");
    // The root examined first, as in play: the ending is then scored as the search scores it.
    PrepareEvaluation(gameSearch.eval, gamePosition);
    const MoveNode knight{Sq("c2"), Sq("e3"), 0, NO_MOVE, 0};
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, WHITE, knight, undo, increment);
    int ending = 0;
    EvaluateBareKingEnding(gameSearch.eval, gamePosition, BLACK, ending);
    RetractMove(gamePosition, WHITE, knight, undo);
    EXPECT_EQ(SearchOnly("c2e3", WHITE, 1), -ending);
}

struct ContemptCase {
    int computer;
    int contempt;
    int score;
};

class StalemateTest : public SearchTest, public ::testing::WithParamInterface<ContemptCase> {};

// A move that leaves the opponent without a legal move, not in check, is a draw.
TEST_P(StalemateTest, StalematingMoveScoresTheContempt) {
    SetUpPosition("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    options.computerColor = GetParam().computer;
    gameSearch.settings.contempt = GetParam().contempt;
    EXPECT_EQ(SearchOnly("f1f7", WHITE, 2), GetParam().score);
    EXPECT_EQ(gameSearch.tree.nodes[0].flags & (MOVE_DRAW | MOVE_EXACT), MOVE_DRAW | MOVE_EXACT);
}

INSTANTIATE_TEST_SUITE_P(Contempt, StalemateTest,
                         ::testing::Values(ContemptCase{WHITE, 0, 0}, ContemptCase{WHITE, 25, 25},
                                           ContemptCase{BLACK, 25, -25}));

// Once the opponent has no legal move the searched line ends: the king
// moves the search found illegal there are no part of it.
TEST_F(SearchTest, AMateOrAStalemateEndsTheSearchedLine) {
    const struct {
        const char* fen;
        const char* move;
    } cases[] = {{"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7"}, {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1d8"}};
    for (const auto& c : cases) {
        SetUpPosition(c.fen);
        SearchOnly(c.move, WHITE, 2);
        EXPECT_EQ(MoveName(gameSearch.bestLine[1]), c.move);
        EXPECT_EQ(gameSearch.bestLine[2], NO_MOVE) << c.fen << ": " << MoveName(gameSearch.bestLine[2]);
    }
}

// Fills the Game List with moves that never recreate a position.
void FakeHistory(int moves, int base) {
    for (int i = 1; i <= moves; i++)
        gamePosition.gameList[i] = GameEntry{MakeMove(0, 1), 0, 0, 0, NO_PIECE, NEUTRAL, 0, 0};
    gamePosition.movesPlayed = moves;
    gamePosition.fiftyMoveBase = base;
}

TEST_F(SearchTest, TheHundredthReversibleMoveIsADraw) {
    SetUpPosition("7k/8/8/8/8/8/8/KQ6 w - - 0 1");
    FakeHistory(100, 1);
    Think(3);
    EXPECT_TRUE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
    EXPECT_EQ(gameSearch.tree.nodes[0].score, 0);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], TEXT_DRAW_GAME);
}

TEST_F(SearchTest, TheRepliesReachingTheHundredthMoveAreTheDraws) {
    SetUpPosition("7k/8/8/8/8/8/8/KQ6 w - - 0 1");
    FakeHistory(99, 1);
    Think(3);
    EXPECT_FALSE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
    // A draw score inside the window, not raised by the depth against a lone king.
    EXPECT_EQ(gameSearch.tree.nodes[0].score, 0);
    EXPECT_TRUE(headless.boxes.empty());
}

// Black is in check on the hundredth reversible half-move: every move scores
// as a draw, but one that leaves the king in check is still no move.
TEST_F(SearchTest, AnIllegalMoveStaysIllegalOnTheHundredthMove) {
    SetUpPosition("8/8/8/7r/4K3/8/2k2R2/8 b - - 99 1");
    FakeHistory(100, 1);
    Think(4);
    const Move played = gamePosition.gameList[gamePosition.movesPlayed].move;
    EXPECT_EQ(gamePosition.movesPlayed, 101);
    EXPECT_NE(MoveName(played), "h5g5");
    EXPECT_FALSE(IsSquareAttacked(gamePosition, gamePosition.pieceSquares[BLACK][0], WHITE)) << MoveName(played);
}

TEST_F(SearchTest, AMateOnTheHundredthMoveIsAMate) {
    SetUpPosition("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    FakeHistory(100, 1);
    Think(3);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), "d1d8");
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, 9998);
    EXPECT_FALSE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
}

struct HundredthMateCase {
    const char* fen;
    const char* move;
    int depth;
};

class HundredthMateTest : public SearchTest, public ::testing::WithParamInterface<HundredthMateCase> {};

// The mating move itself is the hundredth reversible half-move: found at every
// depth, against a lone king as in the middle game, for either side.
TEST_P(HundredthMateTest, IsPlayedAsAMate) {
    SetUpPosition(GetParam().fen);
    Think(GetParam().depth);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), GetParam().move);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, MateAt(1));
    EXPECT_FALSE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
}

INSTANTIATE_TEST_SUITE_P(Endings, HundredthMateTest,
                         ::testing::Values(HundredthMateCase{"7k/8/6K1/8/8/8/8/1Q6 w - - 99 80", "b1b8", 1},
                                           HundredthMateCase{"7k/8/6K1/8/8/8/8/1Q6 w - - 99 80", "b1b8", 5},
                                           HundredthMateCase{"7k/8/6K1/8/8/8/8/R7 w - - 99 80", "a1a8", 5},
                                           HundredthMateCase{"8/8/8/8/8/6k1/r7/7K b - - 99 80", "a2a1", 4},
                                           HundredthMateCase{"k7/3N3B/1K6/8/8/8/8/8 w - - 99 80", "h7e4", 3},
                                           HundredthMateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 99 80", "d1d8", 1},
                                           HundredthMateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 99 80", "d1d8", 6}));

class DeadPositionScoreTest : public SearchTest, public ::testing::WithParamInterface<const char*> {};

// No mate is possible, so neither side stands better, however deep the
// search: the evaluation and the searched score are 0.
TEST_P(DeadPositionScoreTest, ScoresZero) {
    SetUpPosition(GetParam());
    PrepareEvaluation(gameSearch.eval, gamePosition);
    gameSearch.eval.hangingCount[WHITE] = gameSearch.eval.hangingCount[BLACK] = 0;
    int score = 1;
    EvaluatePosition(gameSearch.eval, gamePosition, sideToMove, score);
    EXPECT_EQ(score, 0);
    Think(6);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, 0);
    EXPECT_FALSE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
}

INSTANTIATE_TEST_SUITE_P(Material, DeadPositionScoreTest,
                         ::testing::Values("8/8/3k4/8/8/8/8/4K3 w - - 0 1", "8/8/3k4/8/8/8/8/4KB2 b - - 0 1",
                                           "8/8/3kn3/8/8/8/8/4K3 w - - 0 1", "8/8/3kb3/8/8/8/8/4KB2 w - - 0 1",
                                           "8/8/3kb3/8/8/8/8/4KB2 b - - 0 1",
                                           // The capture of the last pawn leaves K+B v K.
                                           "8/8/3k4/8/8/8/6p1/4KB2 w - - 0 1"));

// The count follows the searched line: after the capture the replies are
// far from the hundredth move, although the game's count is at 98.
TEST_F(SearchTest, ACaptureInsideTheSearchRestartsTheFiftyMoveCount) {
    SetUpPosition("7k/8/8/8/8/8/1r6/KQ6 w - - 0 1");
    FakeHistory(99, 1);
    Think(3);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), "b1b2");
    EXPECT_GT(gamePosition.gameList[gamePosition.movesPlayed].score, 500);
}

// After a promotion inside the search the side with the queen and a pawn is
// no longer racing pawns against a bare king.
TEST_F(SearchTest, APromotionInsideTheSearchEndsThePawnRace) {
    SetUpPosition("8/5P2/6P1/8/7K/8/7k/8 b - - 0 1");
    Think(3);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
}

// A promotion leaves no pawn on its square but is a pawn move all the same.
TEST_F(SearchTest, TheComputersQuietPromotionRestartsTheFiftyMoveCount) {
    SetUpPosition("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
    FakeHistory(20, 1);
    gamePosition.repetitionCounts[WHITE][7] = 1;
    Think(2);
    ASSERT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), "e7e8");
    EXPECT_EQ(gamePosition.fiftyMoveBase, gamePosition.movesPlayed);
    EXPECT_EQ(gamePosition.repetitionCounts[WHITE][7], 0);
}

constexpr const char* KNIGHTS_OUT_AND_BACK = "g1f3 g8f6 f3g1 f6g8";

TEST_F(SearchTest, ARepetitionInsideTheSearchIsScoredWithoutSearching) {
    PlayMoves("e2e4 e7e5");
    PlayMoves(KNIGHTS_OUT_AND_BACK);
    gameSearch.depth = 3;
    gameSearch.nodeCount = 0;
    Move line[PLY_TABLE_SIZE] = {};
    int repeats = 0;
    EXPECT_EQ(SearchNode(gameSearch, gamePosition, WHITE, 2, 3, -50, 50, line, repeats), 0);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(gameSearch.nodeCount, 1);
}

TEST_F(SearchTest, ARootSeenTwiceBeforeIsPlayedAsADraw) {
    PlayMoves("e2e4 e7e5");
    PlayMoves(KNIGHTS_OUT_AND_BACK);
    PlayMoves(KNIGHTS_OUT_AND_BACK);
    Think(3);
    EXPECT_EQ(gameSearch.rootRepeats, 2);
    EXPECT_EQ(gamePosition.movesPlayed, 11);
    EXPECT_TRUE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], TEXT_DRAW_GAME);
    EXPECT_EQ(options.gameOver, 0);
}

TEST_F(SearchTest, ARootSeenThreeTimesBeforeEndsTheGameWithoutAMove) {
    PlayMoves("e2e4 e7e5");
    for (int i = 0; i < 3; i++) PlayMoves(KNIGHTS_OUT_AND_BACK);
    Think(3);
    EXPECT_EQ(gameSearch.rootRepeats, 3);
    EXPECT_EQ(gamePosition.movesPlayed, 14);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], TEXT_DRAW_GAME);
    EXPECT_EQ(options.gameOver, 1);
}

TEST_F(SearchTest, ASingleLegalMoveNeedsOneIteration) {
    SetUpPosition("k7/p7/P7/8/7K/6p1/8/1R6 b - - 0 1");
    Think(20);
    EXPECT_EQ(MoveName(gamePosition.gameList[gamePosition.movesPlayed].move), "g3g2");
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].depth, 1);
}

TEST_F(SearchTest, TheDriverRecordsTheMoveAndPassesTheTurn) {
    Think(3);
    const GameEntry& entry = gamePosition.gameList[1];
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(entry.depth, 3);
    EXPECT_EQ(entry.score, gameSearch.tree.nodes[0].score);
    EXPECT_EQ(entry.nodes, gameSearch.nodeCount);
    EXPECT_GT(entry.nodes, 0);
    EXPECT_EQ(clockSide, BLACK);
    EXPECT_EQ(hintMove, gameSearch.bestLine[2]);
    EXPECT_NE(hintMove, NO_MOVE);
    EXPECT_EQ(headless.status[STATUS_COMPUTER_MOVE], "My move is " + MoveName(entry.move));
    EXPECT_EQ(headless.lastRefreshFrom, MoveFrom(entry.move));
    EXPECT_EQ(headless.lastRefreshTo, MoveTo(entry.move));
}

TEST_F(SearchTest, PonderingPlaysNothingAndKeepsItsState) {
    PlayMoves("e2e4");
    hintMove = MoveOf("e7e5");
    clockSide = WHITE;
    gameSearch.settings.maxSearchDepth = 3;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, BLACK, MODE_PONDER);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(hintMove, MoveOf("e7e5"));
    EXPECT_EQ(clockSide, WHITE);
    EXPECT_EQ(gameSearch.depth, 3);
    EXPECT_EQ(gameSearch.responseTime, 99999);
}

TEST_F(SearchTest, APonderedSearchContinuesAtItsDepth) {
    PlayMoves("e2e4");
    options.computerColor = BLACK;
    gameSearch.settings.maxSearchDepth = 3;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, BLACK, MODE_PONDER);
    const long ponderNodes = gameSearch.nodeCount;
    // The window procedure lowers the depth by one before the real search.
    gameSearch.depth -= 1;
    gameSearch.settings.maxSearchDepth = 4;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, BLACK, MODE_PLAY);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(gamePosition.gameList[2].depth, 4);
    EXPECT_GT(gameSearch.nodeCount, ponderNodes);
}

// Depth settings beyond the tables are held to the deepest allowed
// iteration; none at all leaves the move undecided, which is a draw.
struct DepthCase {
    int setting;
    int depth;
    int moved;
};

class DepthLimitTest : public SearchTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthLimitTest, KeepsTheIterationsInsideTheTables) {
    SetUpPosition("k7/p7/P7/8/8/8/8/K7 w - - 0 1");
    Think(GetParam().setting);
    EXPECT_EQ(gamePosition.movesPlayed, GetParam().moved);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].depth, GetParam().depth);
    if (!GetParam().moved) {
        ASSERT_EQ(headless.boxes.size(), 1u);
        EXPECT_EQ(headless.boxes[0], TEXT_DRAW_GAME);
        EXPECT_EQ(options.gameOver, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DepthLimitTest,
                         ::testing::Values(DepthCase{1000, MAX_SEARCH_DEPTH, 1}, DepthCase{0, 0, 0},
                                           DepthCase{-7, 0, 0}));

TEST_F(SearchTest, TheGameEndsAtTheMoveLimit) {
    SetUpPosition("k7/p7/P7/8/8/8/8/K7 w - - 0 1");
    FakeHistory(GAME_MOVE_LIMIT, GAME_MOVE_LIMIT);
    Think(2);
    EXPECT_EQ(gamePosition.movesPlayed, GAME_MOVE_LIMIT + 1);
    EXPECT_EQ(options.gameOver, 1);
}

TEST_F(SearchTest, AGameBeyondTheLimitIsNotSearched) {
    SetUpPosition("k7/p7/P7/8/8/8/8/K7 w - - 0 1");
    FakeHistory(GAME_MOVE_LIMIT + 2, GAME_MOVE_LIMIT + 2);
    Think(2);
    EXPECT_EQ(gamePosition.movesPlayed, GAME_MOVE_LIMIT + 2);
    EXPECT_EQ(options.gameOver, 1);
}

TEST_F(SearchTest, TheSideToMoveTakingTheKingMeansTheMoveWasIllegal) {
    SetUpPosition("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
    gameSearch.tree.plyStart[1] = 0;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 1);
    int index = -1;
    for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++)
        if (MakeMove(gameSearch.tree.nodes[i].from, gameSearch.tree.nodes[i].to) == MoveOf("e2d3")) index = i;
    ASSERT_GE(index, 0);
    const MoveNode pinned = gameSearch.tree.nodes[index];
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, WHITE, pinned, undo, increment);
    gameSearch.depth = 2;
    Move line[PLY_TABLE_SIZE];
    line[2] = MoveOf("e7e1");
    int repeats = 0;
    EXPECT_EQ(SearchNode(gameSearch, gamePosition, BLACK, 2, 1, -100, 100, line, repeats), 10001 - 2);
    EXPECT_EQ(line[2], NO_MOVE);
    RetractMove(gamePosition, WHITE, pinned, undo);
}
}  // namespace

// The long mate with bishop and knight, played out against the computer's own
// defence at a small depth: every move of the winning side brings the mate one
// move nearer, and it comes at the solved distance, well inside fifty moves.
TEST_F(SearchTest, KingBishopAndKnightMateAtTheSolvedDistance) {
    SetUpPosition("8/8/3k4/8/8/8/8/4KBN1 w - - 0 1");
    PrepareBishopKnightTable();
    const int solved = 57;
    while (!options.gameOver && gamePosition.movesPlayed < solved) Think(4);
    EXPECT_EQ(gamePosition.movesPlayed, solved);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, 9998);
}
