#include <gtest/gtest.h>

#include <string>

#include "engine/position/board.h"
#include "game/move_judgement.h"

namespace {

// Values of 2 / (1 + e^(-0.00368208 cp)) - 1, worked out apart from the code.
TEST(WinningChances, FollowTheLogisticOfTheScore) {
    const struct {
        int score;
        double chances;
    } cases[] = {
        {0, 0.0},
        {100, 0.182052},
        {-100, -0.182052},
        {300, 0.502251},
        {1000, 0.950895},
        // Clipped at ten pawns.
        {2500, 0.950895},
        {-4000, -0.950895},
        // A mate counts as 21 pawns less its distance in moves: clipped too.
        {MateAt(1), 0.950895},
        {-MateAt(2), -0.950895},
        {-SCORE_MATE, -0.950895},
    };
    for (const auto& c : cases) EXPECT_NEAR(WinningChances(c.score), c.chances, 1e-5) << c.score;
}

// The drop in the mover's chances decides: 0.1, 0.2 and 0.3 are the bounds.
TEST(JudgeMove, ByTheDropInWinningChances) {
    const struct {
        int before, after;
        MoveJudgement judgement;
        const char* mark;
        int nag;
    } cases[] = {
        {0, -50, MoveJudgement::GOOD, "", 0},  // drops 0.092
        {0, -60, MoveJudgement::INACCURACY, "?!", 6},  // 0.110
        {0, -115, MoveJudgement::MISTAKE, "?", 2},  // 0.209
        {0, -170, MoveJudgement::BLUNDER, "??", 4},  // 0.303
        // Far ahead, a pawn more or less changes little.
        {900, 700, MoveJudgement::GOOD, "", 0},
        // A mate thrown away into a lost position.
        {MateAt(3), -500, MoveJudgement::BLUNDER, "??", 4},
        // Better than expected is never a mistake.
        {-300, 200, MoveJudgement::GOOD, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        EXPECT_EQ(JudgeMove(c.before, c.after), c.judgement);
        EXPECT_STREQ(JudgementMark(JudgeMove(c.before, c.after)), c.mark);
        EXPECT_EQ(JudgementNag(JudgeMove(c.before, c.after)), c.nag);
    }
}

// Each side answers for its own moves: a score from White's side is turned
// for Black's. White 0 -> 20 (+20), Black 20 -> 200 (loses 180, a blunder
// for Black: 0.32), White 200 -> 150 (loses 50, good), Black 150 -> -900
// (gains), White -900 -> mated.
TEST(JudgeGame, CountsEachSidesMarksAndAverageLoss) {
    const int scores[] = {0, 20, 200, 150, -900, -SCORE_MATE};
    MoveJudgement judgements[5];
    SideSummary summary[2];
    JudgeGame(scores, 5, WHITE, judgements, summary);
    const MoveJudgement expected[] = {MoveJudgement::GOOD, MoveJudgement::BLUNDER, MoveJudgement::GOOD,
                                      MoveJudgement::GOOD, MoveJudgement::GOOD};
    for (int i = 0; i < 5; i++) EXPECT_EQ(judgements[i], expected[i]) << i;
    EXPECT_EQ(summary[BLACK].blunders, 1);
    EXPECT_EQ(summary[BLACK].moves, 2);
    EXPECT_DOUBLE_EQ(summary[BLACK].AverageLoss(), 90.0);
    EXPECT_EQ(summary[WHITE].moves, 3);
    EXPECT_EQ(summary[WHITE].blunders + summary[WHITE].mistakes + summary[WHITE].inaccuracies, 0);
    // 50, and 100 from -900 to the clip of -1000.
    EXPECT_DOUBLE_EQ(summary[WHITE].AverageLoss(), 50.0);
}

// A game set up with Black to move: its first move is Black's.
TEST(JudgeGame, StartsWithTheSideThatMovedFirst) {
    const int scores[] = {0, 300};
    MoveJudgement judgement;
    SideSummary summary[2];
    JudgeGame(scores, 1, BLACK, &judgement, summary);
    EXPECT_EQ(judgement, MoveJudgement::BLUNDER);
    EXPECT_EQ(summary[BLACK].blunders, 1);
    EXPECT_DOUBLE_EQ(summary[BLACK].AverageLoss(), 300.0);
    EXPECT_EQ(summary[WHITE].moves, 0);
}

}  // namespace
