#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/search/search.h"
#include "engine/eval/mate_table.h"
#include "eval_support.h"
#include "engine/position/makemove.h"
#include "engine/newgame.h"

namespace {

class EvaluateTest : public EvalTest {
  protected:
    // Kings that never left home: no moved-king penalties, whatever the FEN
    // implies for the home squares.
    static int LoadHomeCountsClear(const char* fen) {
        const int side = Load(fen);
        gamePosition.squareMoveCount[kingHome[WHITE]] = gamePosition.squareMoveCount[kingHome[BLACK]] = 0;
        return side;
    }

    static int BareKingScore(int side) {
        int score = 0;
        EvaluateBareKingEnding(gameSearch.eval, gamePosition, side, score);
        return score;
    }
};

TEST_F(EvaluateTest, WholePipelineFromANewGame) {
    const struct {
        const char* fen;
        int score;
    } cases[] = {
        {START_FEN, 10},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 10},
        // 1. e4: the pawn on e4 scores 10 instead of 0 on e2, the f1 bishop 30
        // instead of 20 through its mobility of 5.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", -10},
        // 1. e4 e5 2. Nf3 Nc6 3. Bb5
        {"r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", -12},
    };
    for (const auto& c : cases) {
        const int side = Load(c.fen);
        EXPECT_EQ(Evaluate(side), c.score) << c.fen;
    }
}

// The same position scores the same whether castling was played or set up.
TEST_F(EvaluateTest, ACastledPositionScoresAsAfterTheMoves) {
    int side = Load(START_FEN);
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1"}) {
        gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, 1);
        int found = -1;
        for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++)
            if (MakeMove(gameSearch.tree.nodes[i].from, gameSearch.tree.nodes[i].to) == MoveOf(move)) found = i;
        ASSERT_GE(found, 0) << move;
        UndoValues undo;
        int increment;
        ApplyMove(gamePosition, side, gameSearch.tree.nodes[found], undo, increment);
        side = otherSide[side];
    }
    const int played = Evaluate(side);
    EXPECT_EQ(Evaluate(Load("r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4")), played);
}

TEST_F(EvaluateTest, ScoreIsMaterialPlusPieceScoresPlusTheMove) {
    const char* fens[] = {
        START_FEN,
        "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
        "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
        "2r3k1/5pp1/p3p2p/1p1bP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 30",
    };
    for (const char* fen : fens) {
        const int side = Load(fen);
        const int score = Evaluate(side);
        int sum[2] = {0, 0};
        for (int c = WHITE; c <= BLACK; ++c)
            for (int i = 0; i <= gamePosition.lastPieceIndex[c]; ++i)
                sum[c] += gamePosition.squareValue[gamePosition.pieceSquares[c][i]];
        int expected = gamePosition.material[side] - gamePosition.material[otherSide[side]] + sum[side] -
                       sum[otherSide[side]] + 10;
        if (gameSearch.eval.hangingCount[side] > 1) expected -= 12;
        if (gameSearch.eval.hangingCount[otherSide[side]] > 1) expected += 12;
        EXPECT_EQ(score, expected) << fen;
    }
}

TEST_F(EvaluateTest, RandomTermStaysBelowTheMargin) {
    Load(START_FEN);
    gameSearch.eval.randomMargin = 6;
    bool seen[6] = {};
    for (int i = 0; i < 300; ++i) {
        const int noise = Evaluate(WHITE) - 10;
        ASSERT_GE(noise, 0);
        ASSERT_LT(noise, 6);
        seen[noise] = true;
    }
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(seen[n]) << n;
    gameSearch.eval.randomMargin = 0;
}

TEST_F(EvaluateTest, RookAgainstPawnIsHalvedAndEarnsNoBareKingBonus) {
    // White: rook 94, king -7; Black: pawn 27, king 11 (stage 10, the h5 pawn
    // pulling both kings). 450 + 87 - 38 + 10 = 509, below 550: halved.
    LoadHomeCountsClear("8/8/8/4k2p/8/8/8/R3K3 w - - 0 1");
    EXPECT_EQ(Evaluate(WHITE), 254);
    EXPECT_EQ(gamePosition.squareValue[Sq("a1")], 94);
    EXPECT_EQ(gamePosition.squareValue[Sq("e1")], -7);
    EXPECT_EQ(gamePosition.squareValue[Sq("h5")], 27);
    EXPECT_EQ(gamePosition.squareValue[Sq("e5")], 11);
    // For Black -489, halved the other way.
    EXPECT_EQ(Evaluate(BLACK), -244);
}

TEST_F(EvaluateTest, BareKingBonus) {
    // Queen 7 (14 - 7 from a1 to e4), kings 18 and 36.
    LoadHomeCountsClear("8/8/8/8/4k3/8/8/Q3K3 w - - 0 1");
    EXPECT_EQ(Evaluate(WHITE), 1100 + 25 - 36 + 10 + 200);
    EXPECT_EQ(Evaluate(BLACK), -1100 + 36 - 25 + 10 - 200);
}

TEST_F(EvaluateTest, LoneMinorPieceIsADraw) {
    Load("8/8/8/8/4k3/8/4K3/B7 w - - 0 1");
    EXPECT_EQ(Evaluate(WHITE), 0);
    EXPECT_EQ(BareKingScore(WHITE), 0);
    EXPECT_EQ(BareKingScore(BLACK), 0);
}

TEST_F(EvaluateTest, BareKingEndings) {
    const struct {
        const char* fen;
        int side;
        int score;
    } cases[] = {
        // King and rook: 550 + 500 - 72 (loser on e4) - 2 x distance 2.
        {"8/8/8/8/4k3/8/4K3/R7 w - - 0 1", WHITE, 974},
        {"8/8/8/8/4k3/8/4K3/R7 b - - 0 1", BLACK, -974},
        {"8/8/8/8/4k3/8/4K3/8 w - - 0 1", WHITE, 0},
        // Equal material: Black counts as the winner, with nothing to win with.
        {"8/8/8/8/4k3/8/4K3/8 b - - 0 1", BLACK, 0},
        // Pawn races. Outside the square: 500 + 50 x rank, then 8 x the kings'
        // distances to the target two squares ahead.
        {"8/8/8/4P3/8/8/8/K6k w - - 0 1", WHITE, 700 - 8},
        {"8/8/8/4P3/8/8/8/K6k b - - 0 1", BLACK, -(700 - 8)},
        // Inside: 50 + 10 x rank for a lone pawn.
        {"4k3/8/8/4P3/8/8/8/K7 w - - 0 1", WHITE, 90 - 72},
        // Black's d4 pawn: with White to move the king on h1 is in the square,
        // with Black to move it is not.
        {"k7/8/8/8/3p4/8/8/7K w - - 0 1", WHITE, -(90 - 32)},
        {"k7/8/8/8/3p4/8/8/7K b - - 0 1", BLACK, 700 - 32},
        // Two pawns: 120 + 10 x rank each inside the square.
        {"4k3/8/8/4P3/8/8/P7/K7 w - - 0 1", WHITE, (160 - 72) + (130 + 40)},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        EXPECT_EQ(BareKingScore(c.side), c.score) << c.fen;
    }
}

// Before the solved table is built: the lone king is driven to a corner of
// the bishop's colour.
TEST_F(EvaluateTest, BishopAndKnightWithoutTheTable) {
    const struct {
        const char* fen;
        int score;
    } cases[] = {
        // Light bishop: h1 and a8 read 99, a1 only 40.
        {"8/8/8/8/8/3N4/5K2/1B5k w - - 0 1", 405 + 99 - 3 - 6 - 4},
        {"k7/2K5/8/8/8/3N4/8/1B6 w - - 0 1", 405 + 99 - 3 - 7 - 5},
        {"8/8/8/8/8/8/2K5/kB1N4 w - - 0 1", 405 + 40 - 3 - 1 - 3},
        // Dark bishop: a1 reads 99.
        {"8/8/8/8/8/8/2K5/k1BN4 w - - 0 1", 405 + 99 - 3 - 2 - 3},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        EXPECT_EQ(ScoreBishopKnightMate(gamePosition, WHITE, gamePosition.pieceSquares[WHITE][0],
                                        gamePosition.pieceSquares[BLACK][0]),
                  c.score)
            << c.fen;
    }
}

// With the table: the pieces and 500, less the plies to mate; a draw where
// the lone king escapes. Either side may be the one with the pieces.
TEST_F(EvaluateTest, BishopAndKnightFromTheTable) {
    const struct {
        const char* fen;
        int side;
        int score;
    } cases[] = {
        // Mate in six.
        {"7k/8/5K2/8/8/8/8/2B3N1 w - - 0 1", WHITE, 705 + 500 - 11},
        {"2b3n1/8/8/8/8/5k2/8/7K b - - 0 1", BLACK, 705 + 500 - 11},
        // The lone king to move is mated seven moves later.
        {"7k/8/5K2/8/8/8/8/2B3N1 b - - 0 1", BLACK, -(705 + 500 - 14)},
        // The lone king to move takes the knight.
        {"8/8/8/4k3/4N3/8/8/K1B5 b - - 0 1", BLACK, 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        PrepareEvaluation(gameSearch.eval, gamePosition);
        PrepareBishopKnightTable();
        EXPECT_EQ(BareKingScore(c.side), c.score) << c.fen;
    }
}

TEST_F(EvaluateTest, BareKingEndingIsReadFromThePositionAsItStands) {
    const struct {
        const char* fen;
        int bare;
    } cases[] = {
        {"8/8/8/8/4k3/8/4K3/R7 w - - 0 1", 1},  {"8/8/8/4P3/8/8/8/K6k b - - 0 1", 1},
        {"8/8/8/8/4k3/8/4K3/8 w - - 0 1", 1},   {"7k/8/8/4P3/8/8/8/K5R1 w - - 0 1", 0},
        {"7k/8/8/4p3/8/8/8/K5R1 w - - 0 1", 0}, {"7k/8/8/4n3/8/8/8/K5R1 w - - 0 1", 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        PrepareEvaluation(gameSearch.eval, gamePosition);
        EXPECT_EQ(IsBareKingEnding(gamePosition), c.bare) << c.fen;
    }

    // A promotion beside a second pawn: pawns and a piece, no longer a race.
    Load("8/5P2/6P1/8/7K/8/7k/8 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_EQ(IsBareKingEnding(gamePosition), 1);
    const MoveNode promotion{53, 61, 0, NO_MOVE, MOVE_PROMOTE | QUEEN};
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, WHITE, promotion, undo, increment);
    EXPECT_EQ(IsBareKingEnding(gamePosition), 0);
    RetractMove(gamePosition, WHITE, promotion, undo);
}

// Only pawns race: a queen beside the pawn adds nothing to the race.
TEST_F(EvaluateTest, ThePawnRaceCountsPawnsOnly) {
    Load("5Q2/8/6P1/8/7K/8/7k/8 b - - 0 1");
    RefreshStageWeights(gameSearch.eval, gamePosition);
    EXPECT_EQ(BareKingScore(BLACK), -ScorePawnRace(gamePosition, BLACK, WHITE, BLACK, 31, 15, 46));
}

}  // namespace

#ifndef NDEBUG
// Its tables hold no pawn on the first or last rank: a debug build stops there.
TEST(EvaluateDeathTest, APawnOnAnEndRankIsCaught) {
    for (const char* square : {"c8", "f1"}) {
        StartNewGame(nullptr);
        std::string error;
        ASSERT_EQ(SetPositionFromFen(gamePosition, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", error), WHITE) << error;
        gamePosition.squarePiece[Sq(square)] = PAWN;
        gamePosition.squareColor[Sq(square)] = WHITE;
        RecomputePositionState(gamePosition);
        EXPECT_DEATH(PrepareEvaluation(gameSearch.eval, gamePosition), "NoPawnOnAnEndRank") << square;
        BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
        BuildAttackMap(gamePosition, BLACK, gameSearch.eval.attackMap[BLACK]);
        int score = 0;
        EXPECT_DEATH(EvaluatePosition(gameSearch.eval, gamePosition, WHITE, score), "NoPawnOnAnEndRank") << square;
    }
    StartNewGame(nullptr);
}
#endif
