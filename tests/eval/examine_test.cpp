/*
 * Checks how the evaluation prepares itself before it scores any piece: the game stage read from
 * the piece material, the weights that hang on that stage, and the square tables built from both.
 * A test loads a position or writes material sums by hand, runs PrepareEvaluation or only
 * RefreshStageWeights, then reads the results out of gameSearch.eval. That state and gamePosition
 * are global and the next preparation overwrites them, so a test that compares two positions
 * copies the first table before it loads the second. Load starts a new game each time, which marks
 * the stage stale and keeps one case from leaking into the next.
 */
#include "eval_support.h"
#include "engine/newgame.h"

namespace {

// Adds a way to reach a wanted stage by its material total alone, without finding a position that
// adds up to it.
class ExamineTest : public EvalTest {
  protected:
    // Material with pieces worth total in all, no pawns, stage marked stale.
    static void RefreshWithPieceTotal(int total) {
        Load("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        // The board holds two bare kings; only the sums are changed. The whole total goes to
        // White, since the stage depends on both sides' pieces together, and the king's value is
        // added because it is taken off again when pieceMaterial is worked out.
        gamePosition.material[WHITE] = pieceValue[KING] + total;
        gamePosition.material[BLACK] = pieceValue[KING];
        gamePosition.pawnMaterial[WHITE] = gamePosition.pawnMaterial[BLACK] = 0;
        // A stage of -1 matches no real stage, so the refresh has to compute the weights anew even
        // if the total gives the same stage as before.
        gameSearch.eval.weights.gameStage = -1;
        RefreshStageWeights(gameSearch.eval, gamePosition);
    }
};

// The totals sit on both sides of the steps. The stages fit (6600 - total) / 520 held within 0 to
// 10: 6081 gives 519 / 520 = 0, 6080 gives 1, 1400 gives 5200 / 520 = 10. The late stages fit
// (3600 - total) / 220 with the same limits: 3380 gives 1, 1401 gives 2199 / 220 = 9. The full set
// of starting pieces, 7220, lies above the range and stays at 0.
TEST_F(ExamineTest, StageBoundaries) {
    const struct {
        int total;
        int stage;
        int late;
    } cases[] = {
        {7220, 0, 0}, {6601, 0, 0}, {6600, 0, 0}, {6599, 0, 0}, {6081, 0, 0},   {6080, 1, 0},   {3920, 5, 0},
        {3601, 5, 0}, {3600, 5, 0}, {3380, 6, 1}, {1401, 9, 9}, {1400, 10, 10}, {1399, 10, 10}, {0, 10, 10},
    };
    for (const auto& c : cases) {
        RefreshWithPieceTotal(c.total);
        EXPECT_EQ(gameSearch.eval.pieceMaterial[WHITE] + gameSearch.eval.pieceMaterial[BLACK], c.total);
        EXPECT_EQ(gameSearch.eval.weights.gameStage, c.stage) << c.total;
        EXPECT_EQ(gameSearch.eval.weights.lateStage, c.late) << c.total;
    }
}

TEST_F(ExamineTest, WeightsChangeOnlyWithTheStage) {
    RefreshWithPieceTotal(3600);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 5);
    // Another total of stage 5: gameSearch.eval.pieceMaterial follows, the stage's gameSearch.eval.weights stay.
    gameSearch.eval.weights.rookStage = 77;
    // 3500 is still stage 5, as 3100 / 520 = 5. The planted 77 would turn back into 6 x 5 = 30 if
    // the weights were computed again, so its survival shows that they were left alone.
    gamePosition.material[WHITE] = pieceValue[KING] + 3500;
    RefreshStageWeights(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.weights.gameStage, 5);
    EXPECT_EQ(gameSearch.eval.weights.rookStage, 77);
    EXPECT_EQ(gameSearch.eval.pieceMaterial[WHITE], 3500);
}

// Each array is indexed by stage and pins the rounding. Divisions truncate toward zero: noOwnPawn
// is -15 x (10 - g) / 10, so stage 1 gives -13 and not -14; noEnemyPawn is half of that result,
// -13 / 2 = -6; kingMoved is -40 / (g + 1). nearPieces is the exception, g / 3 rounded up. safety
// is 16 - 2g and stops at 0 from stage 8 instead of turning negative.
TEST_F(ExamineTest, StageDependentWeights) {
    constexpr int shelter[11] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    constexpr int nearPieces[11] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
    constexpr int outpost[11] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    constexpr int zone[11] = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
    constexpr int safety[11] = {16, 14, 12, 10, 8, 6, 4, 2, 0, 0, 0};
    constexpr int noOwnPawn[11] = {-15, -13, -12, -10, -9, -7, -6, -4, -3, -1, 0};
    constexpr int noEnemyPawn[11] = {-7, -6, -6, -5, -4, -3, -3, -2, -1, 0, 0};
    constexpr int kingMoved[11] = {-40, -20, -13, -10, -8, -6, -5, -5, -4, -4, -3};
    for (int g = 0; g <= 10; ++g) {
        // This is the highest total that belongs to stage g, so the loop also meets each step at
        // its exact edge.
        RefreshWithPieceTotal(6600 - 520 * g);
        const StageWeights& w = gameSearch.eval.weights;
        ASSERT_EQ(w.gameStage, g);
        EXPECT_EQ(w.kingShelterPawn, shelter[g]) << g;
        EXPECT_EQ(w.knightNearPieces, nearPieces[g]) << g;
        EXPECT_EQ(w.knightOutpost, outpost[g]) << g;
        EXPECT_EQ(w.bishopOutpost, outpost[g]) << g;
        EXPECT_EQ(w.kingZone, zone[g]) << g;
        EXPECT_EQ(w.kingSafetyScale, safety[g]) << g;
        EXPECT_EQ(w.kingFileNoOwnPawn, noOwnPawn[g]) << g;
        EXPECT_EQ(w.kingFileNoEnemyPawn, noEnemyPawn[g]) << g;
        EXPECT_EQ(w.kingMovedPenalty, kingMoved[g]) << g;
        EXPECT_EQ(w.pawnStageBonus, g);
        EXPECT_EQ(w.bishopStage, 2 * g);
        EXPECT_EQ(w.rookStage, 6 * g);
        EXPECT_EQ(w.castledBonus, 10 - g);
        EXPECT_EQ(w.blockedCentrePawn, -15);
        EXPECT_EQ(w.doubledPawn, -14);
        EXPECT_EQ(w.multipleHangingPenalty, -12);
    }
}

TEST_F(ExamineTest, InitialPosition) {
    Load(START_FEN);
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.weights.gameStage, 0);
    EXPECT_EQ(gameSearch.eval.weights.lateStage, 0);
    EXPECT_EQ(gameSearch.eval.weights.kingSafetyScale, 16);
    EXPECT_EQ(gameSearch.eval.weights.kingMovedPenalty, -40);
    for (int c = WHITE; c <= BLACK; ++c) {
        EXPECT_EQ(gamePosition.pieceTypeCount[c][QUEEN], 1);
        EXPECT_EQ(gamePosition.pieceTypeCount[c][ROOK], 2);
        EXPECT_EQ(gamePosition.pieceTypeCount[c][BISHOP], 2);
        EXPECT_EQ(gamePosition.pieceTypeCount[c][KNIGHT], 2);
        EXPECT_EQ(gameSearch.eval.minorsDeveloped[c], 0);
    }
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);

    // table points at the row of the first colour, so c.table[c.side] selects the side's own 64
    // squares. In the knight sums the two brackets are 5 less the distance to the enemy king and 5
    // less the distance to the own king: b1 is 7 from e8 and 3 from e1.
    const struct {
        const int (*table)[64];
        int side;
        const char* square;
        int value;
    } cases[] = {
        {gameSearch.eval.pawnSquareTable, WHITE, "e2", 0},
        {gameSearch.eval.pawnSquareTable, WHITE, "a2", 9},  // 4 + half the shelter bonus on the a-file
        {gameSearch.eval.pawnSquareTable, WHITE, "d3", 10},
        {gameSearch.eval.pawnSquareTable, BLACK, "e7", 0},
        {gameSearch.eval.pawnSquareTable, BLACK, "a7", 9},
        {gameSearch.eval.pawnSquareTable, BLACK, "d6", 10},
        {gameSearch.eval.knightSquareTable, WHITE, "b1", 9},  // 4 + (5 - 7) + (5 - 3) + 5 for two knights
        {gameSearch.eval.knightSquareTable, WHITE, "g1", 10},  // 4 + (5 - 7) + (5 - 2) + 5
        {gameSearch.eval.knightSquareTable, BLACK, "b8", 9},
        {gameSearch.eval.knightSquareTable, BLACK, "g8", 10},
        {gameSearch.eval.bishopSquareTable, WHITE, "c1", 22},  // 14 + 8 for two bishops
        {gameSearch.eval.bishopSquareTable, WHITE, "f1", 22},
        {gameSearch.eval.bishopSquareTable, BLACK, "c8", 22},
        {gameSearch.eval.kingSquareTable, WHITE, "e1", -10},
        {gameSearch.eval.kingSquareTable, WHITE, "g1", 0},
        {gameSearch.eval.kingSquareTable, BLACK, "e8", -10},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table[c.side][Sq(c.square)], c.value) << c.side << " " << c.square;

    // What a slider scores for a square next to the enemy king.
    const struct {
        int side;
        const char* square;
        int value;
    } zone[] = {{WHITE, "d7", 5}, {WHITE, "e7", 5}, {WHITE, "e6", 0}, {BLACK, "f2", 5}};
    // kingZone[side] holds the squares around the other side's king, so White's entry lies about
    // e8. e6 is two squares away and earns nothing. The bonus of 5 is the kingZone weight of stage
    // 0.
    const EvalState& es = gameSearch.eval;
    for (const auto& c : zone)
        EXPECT_EQ(es.kingZone[c.side] & SquareBit(Sq(c.square)) ? es.kingZoneBonus : 0, c.value)
            << c.side << " " << c.square;
}

// Each side keeps a rook (550) and four minor pieces (1410), 3920 in all: 2680 / 520 gives stage
// 5. The total is still above 3600, so the late stage has not begun.
TEST_F(ExamineTest, QueensAndARookEachGoneIsStageFive) {
    Load("1nb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/1NB1KBNR w Kk - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.weights.gameStage, 5);
    EXPECT_EQ(gameSearch.eval.weights.lateStage, 0);
}

// 3400 and 3000 are both stage 6, but a later position's late stage is its own.
TEST_F(ExamineTest, TheLateStageFollowsTheMaterialWithinAStage) {
    // By the divisions, 3200 / 520 and 3600 / 520 both give 6, while the late stage goes from 200
    // / 220 = 0 to 600 / 220 = 2. It must therefore be updated even when the stage, and with it
    // the other weights, stays the same.
    RefreshWithPieceTotal(3400);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 6);
    EXPECT_EQ(gameSearch.eval.weights.lateStage, 0);
    gamePosition.material[WHITE] = pieceValue[KING] + 3000;
    RefreshStageWeights(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.weights.gameStage, 6);
    EXPECT_EQ(gameSearch.eval.weights.lateStage, 2);
}

TEST_F(ExamineTest, BlendTruncatesTowardZero) {
    // Blending reads only the stage, so it is set directly: at stage 3 the opening table counts 7
    // parts and the ending table 3. The next Load marks the stage stale again.
    gameSearch.eval.weights.gameStage = 3;
    int opening[64] = {};
    int ending[64] = {};
    int result[64];
    opening[0] = -10;
    ending[0] = 18;  // (7 * -10 + 3 * 18) / 10 = -16 / 10
    opening[1] = 10;
    ending[1] = 19;  // (70 + 57) / 10
    BlendSquareTables(gameSearch.eval, opening, ending, result);
    EXPECT_EQ(result[0], -1);
    EXPECT_EQ(result[1], 12);
    EXPECT_EQ(result[2], 0);
}

TEST_F(ExamineTest, SquaresNoEnemyPawnCanAttackAreOutposts) {
    // The c7 pawn covers d6, which lies on the upward path of d1 to d6.
    Load("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    int without[64];
    // The table is copied because the second PrepareEvaluation overwrites it. A pawn is not part
    // of the piece total, so both positions are at stage 10 and the outpost bonus is the same in
    // each.
    for (int s = 0; s < 64; ++s) without[s] = gameSearch.eval.bishopSquareTable[WHITE][s];
    Load("4k3/2p5/8/8/8/8/8/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    const char* unsafe[] = {"d1", "d2", "d3", "d4", "d5", "d6", "b6"};
    const char* safe[] = {"d7", "d8", "e6", "c6", "a5"};
    // By advancing, the c7 pawn can come to attack every square of the d-file from d6 down, and b6
    // at once. It can never attack d7 or d8, which are level with it or behind it, nor a square on
    // its own file.
    for (const char* s : unsafe)
        EXPECT_EQ(without[Sq(s)] - gameSearch.eval.bishopSquareTable[WHITE][Sq(s)],
                  gameSearch.eval.weights.bishopOutpost)
            << s;
    for (const char* s : safe) EXPECT_EQ(without[Sq(s)], gameSearch.eval.bishopSquareTable[WHITE][Sq(s)]) << s;
}

TEST_F(ExamineTest, PawnsPullTheKingsLateInTheGame) {
    // Stage 10, lateStage 10; the free b7 pawn aims at b5 with weight 5.
    Load("4k3/1p6/8/8/8/8/8/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_EQ(gameSearch.eval.weights.lateStage, 10);
    for (int c = WHITE; c <= BLACK; ++c) {
        EXPECT_EQ(gameSearch.eval.kingSquareTable[c][Sq("b5")], kingCentralBase[Sq("b5")]);
        EXPECT_EQ(gameSearch.eval.kingSquareTable[c][Sq("b4")], kingCentralBase[Sq("b4")] - 5);
        // The distance adds files and ranks: from e1 to b5 it is 3 + 4 = 7, where king steps would
        // give only 4. Both colours get the same pull from the pawn, whoever owns it.
        EXPECT_EQ(gameSearch.eval.kingSquareTable[c][Sq("e1")], kingCentralBase[Sq("e1")] - 5 * 7);
    }
    // A pawn in its way makes it count once: b7 aims at b5 (weight 1, b3 blocks
    // its file), b3 aims at b5 too, its path b4-b8 holding the b7 pawn.
    Load("4k3/1p6/8/8/8/1P6/8/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.kingSquareTable[WHITE][Sq("b4")], kingCentralBase[Sq("b4")] - 2);
    // Both pawns aim at b5 with weight 1, so the pulls add up to 2 per step: a1 is 1 + 4 = 5 steps
    // away and loses 10.
    EXPECT_EQ(gameSearch.eval.kingSquareTable[WHITE][Sq("a1")], kingCentralBase[Sq("a1")] - 10);
    // From the seventh rank the target is the promotion square.
    Load("4k3/8/8/8/8/8/6p1/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.kingSquareTable[BLACK][Sq("g1")], kingCentralBase[Sq("g1")]);
    EXPECT_EQ(gameSearch.eval.kingSquareTable[BLACK][Sq("g3")], kingCentralBase[Sq("g3")] - 10);
}

TEST_F(ExamineTest, ShelterPawnsFollowAMovedKing) {
    // White's king has left e1: pawns within two squares of it, off the d- and
    // e-files, earn kingShelterPawn; Black's king is home: a, b, g and h files
    // near its back rank earn half of it.
    Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w kq - 0 1");
    // The counts are set by hand because the bonus asks whether the king has left home by the move
    // count of its home square. White lacks two minor pieces, but a total of 6515 is still stage
    // 0, where kingShelterPawn is 10.
    gamePosition.squareMoveCount[kingHome[WHITE]] = 1;
    gamePosition.squareMoveCount[kingHome[BLACK]] = 0;
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 0);
    const struct {
        int side;
        const char* square;
        int value;
    } cases[] = {
        {WHITE, "g2", 4 + 10}, {WHITE, "f2", 4 + 10}, {WHITE, "h3", 6 + 10}, {WHITE, "e2", 0},
        {WHITE, "d2", 0},      {WHITE, "g4", 8},      {WHITE, "a2", 4},      {BLACK, "a7", 4 + 5},
        {BLACK, "h6", 6 + 5},  {BLACK, "g5", 8},      {BLACK, "d7", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(gameSearch.eval.pawnSquareTable[c.side][Sq(c.square)], c.value) << c.square;
}

TEST_F(ExamineTest, PawnsWithoutNeighboursScaleToSevenTenths) {
    Load("4k3/8/8/8/8/8/3P4/4K3 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    const int g = gameSearch.eval.weights.gameStage;
    // The factor applies to the table value alone and truncates, 168 / 10 = 16; the stage bonus of
    // 10 is added afterwards in full. A pawn on the same file is no neighbour. At stage 10 the
    // shelter bonus is 0, so it cannot disturb these sums.
    EXPECT_EQ(gameSearch.eval.pawnSquareTable[WHITE][Sq("d5")], 7 * 24 / 10 + g);  // no pawn on c or e
    EXPECT_EQ(gameSearch.eval.pawnSquareTable[WHITE][Sq("c5")], 16 + g);  // the d-pawn neighbours c
    EXPECT_EQ(gameSearch.eval.pawnSquareTable[WHITE][Sq("a6")], 7 * 12 / 10 + g);
}

TEST_F(ExamineTest, KingsOnOppositeWingsAddPawnStorms) {
    // The same White pawn table, but for Black's king: on c8 the kings stand on
    // opposite wings and White's queen-side pawns get 3 x rank - 21.
    Load("2krqb1r/pppppppp/2n1bn2/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_LT(gameSearch.eval.weights.gameStage, 5);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 1);
    int storm[64];
    // Both positions have the same material and White's king on g1, so the difference between the
    // saved table and the next one is the storm term alone.
    for (int s = 0; s < 64; ++s) storm[s] = gameSearch.eval.pawnSquareTable[WHITE][s];
    const int blackStorm = gameSearch.eval.pawnSquareTable[BLACK][Sq("g5")];

    Load("rnbq1rk1/pppppppp/4bn2/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
    const struct {
        const char* square;
        int storm;
    } cases[] = {{"a2", 3 - 21}, {"c4", 9 - 21}, {"b7", 18 - 21}, {"d4", 0}, {"f3", 0}, {"h2", 0}};
    // Ranks count from 0 here: a2 is rank 1 and gets 3 - 21 = -18, b7 is rank 6 and gets -3. The
    // term is a penalty that shrinks as the pawn advances. For Black g5 is rank 4, hence -12.
    for (const auto& c : cases)
        EXPECT_EQ(storm[Sq(c.square)] - gameSearch.eval.pawnSquareTable[WHITE][Sq(c.square)], c.storm) << c.square;
    // Black's king on c8 storms with its king-side pawns: minus 3 x rank.
    EXPECT_EQ(blackStorm - gameSearch.eval.pawnSquareTable[BLACK][Sq("g5")], -12);
}

TEST_F(ExamineTest, OppositeWingsAreNotNotedFromStageFive) {
    // The kings do stand on opposite wings, but with no pieces left the stage is 10 and the flag
    // stays 0.
    Load("2k5/pppppppp/8/8/8/8/PPPPPPPP/6K1 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
}

TEST_F(ExamineTest, ANewGameForgetsTheKingsOfTheLastOne) {
    Load("2krqb1r/pppppppp/2n1bn2/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_EQ(gameSearch.eval.kingsOnOppositeWings, 1);
    StartNewGame(nullptr);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
    // 10 is the score of the starting position for the side to move, so the new game has put the
    // board back as well as clearing the flag.
    EXPECT_EQ(Evaluate(WHITE), 10);
}

// minorsDeveloped turns 1 only when no knight or bishop stands on any of the side's four minor
// home squares. In the second case the bishop on c1 alone keeps White at 0.
TEST_F(ExamineTest, DevelopmentLooksAtPieceCodesOnly) {
    const struct {
        const char* fen;
        int white;
        int black;
    } cases[] = {
        {START_FEN, 0, 0},
        {"r1bqkb1r/pppppppp/2n2n2/8/8/2N2N2/PPPPBPPP/R1BQK2R w KQkq - 0 1", 0, 0},
        {"r1bqkb1r/pppppppp/2n2n2/8/8/2NBBN2/PPPP1PPP/R2QK2R w KQkq - 0 1", 1, 0},
        // A black knight on b1 keeps White undeveloped.
        {"r1bqkb1r/pppppppp/5n2/8/8/2NBBN2/PPPP1PPP/Rn1QK2R w KQkq - 0 1", 0, 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        PrepareEvaluation(gameSearch.eval, gamePosition);
        EXPECT_EQ(gameSearch.eval.minorsDeveloped[WHITE], c.white) << c.fen;
        EXPECT_EQ(gameSearch.eval.minorsDeveloped[BLACK], c.black) << c.fen;
    }
}

TEST_F(ExamineTest, KnightsNearEnemyPiecesAndBishopPairs) {
    // Stage 10: knightNearPieces 4. White's knight table on d5 counts the
    // black king on e7 and the pawn on c7 (both within two squares); d5 is no
    // outpost, the c7 pawn covering d6.
    Load("8/2p1k3/8/8/8/8/8/N3K1N1 w - - 0 1");
    PrepareEvaluation(gameSearch.eval, gamePosition);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 10);
    const int d5 = Sq("d5");
    // The brackets are the distances to the kings, 2 to e7 and 4 to e1. 2 x 4 is for the two enemy
    // pieces nearby and the last 5 for having two knights. An outpost would add another 8 at this
    // stage.
    const int expected = knightBase[d5] + (5 - 2) + (5 - 4) + 2 * 4 + 5;
    EXPECT_EQ(gameSearch.eval.knightSquareTable[WHITE][d5], expected);
}

}  // namespace
