// Start-up, its failure path, the play options and the new game.
#include <cstdlib>

#include "engine/eval/examine.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/ttable.h"
#include "position_support.h"
#include "engine/newgame.h"
#include "engine/startup.h"

namespace {
// Runs the real start-up, shutdown and new-game code and checks what it leaves in the engine's
// globals: options, search settings, clocks, board, position keys and tables. The headless front
// end records refreshes and the statistics window, so those effects can be checked as well. The
// tests work on one shared engine, which means that the test that makes start-up fail has to end
// with a start-up that succeeds. The base fixture puts the play options back after each test, and
// TearDown clears the headless records.
class NewGameTest : public PositionTest {
  protected:
    void TearDown() override { ResetHeadless(); }
};

TEST_F(NewGameTest, StartUpGivesTheDefaults) {
    // Clears the refresh count first, so that the single refresh expected below can only come from
    // start-up.
    ResetHeadless();
    ASSERT_EQ(EngineStartup(nullptr), 0);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(options.tcOn, 1);
    EXPECT_EQ(options.tcMoves, 60);
    EXPECT_EQ(options.tcSeconds, 300);
    EXPECT_EQ(options.operatorTime, 1);
    EXPECT_EQ(options.fixedMoveTime, 0);
    EXPECT_EQ(gameTable.hashOn, 1);
    EXPECT_EQ(options.easyMode, 1);
    EXPECT_EQ(options.toneOn, 1);
    EXPECT_EQ(gameSearch.settings.aWindow, 90);
    EXPECT_EQ(gameSearch.settings.bWindow, 90);
    EXPECT_EQ(gameSearch.settings.evalWindow, 90);
    EXPECT_EQ(gameSearch.settings.maxSearchDepth, 29);
    EXPECT_EQ(gameSearch.settings.contempt, 0);
    EXPECT_EQ(gameSearch.eval.randomMargin, 0);
    EXPECT_EQ(gameSearch.settings.recaptureExtension, 1);
    EXPECT_EQ(gameTable.probeLimit, 6);
    EXPECT_EQ(options.coordinatesOn, 1);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(options.bothSides, 0);
    EXPECT_EQ(options.reverseBoard, 0);
    EXPECT_EQ(options.statsShown, 0);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.fiftyMoveBase, FIRST_POSITION_BASE);
    // A move is its from square times 256 plus its to square: 12 * 256 + 20 = 3092, which is e2e3.
    EXPECT_EQ(hintMove, 3092);
    for (int c = WHITE; c <= BLACK; c++) {
        EXPECT_EQ(clockLeft[c], 300);
        EXPECT_EQ(movesLeft[c], 60);
    }
    for (int s = 0; s < 64; s++) {
        EXPECT_EQ(gamePosition.squarePiece[s], initialPieces[s]);
        EXPECT_EQ(gamePosition.squareColor[s], initialColors[s]);
        EXPECT_EQ(gamePosition.squareMoveCount[s], 0);
    }
    EXPECT_EQ(gamePosition.enPassantSquare, -1);
    EXPECT_EQ(headless.fullRefreshes, 1);
    // The blocks come zero-filled.
    for (int i = 0; i < 8192; i++) ASSERT_EQ(gameSearch.order.history[i], 0);
    // ASSERT stops at the first wrong slot instead of reporting thousands of them.
    for (int side = WHITE; side <= BLACK; side++)
        for (int i = 0; i < TT_ENTRIES; i++) ASSERT_EQ(gameTable.Read(side, i).depth, 0);
}

// Refuses the n-th block and records the sizes asked for.
int refusedBlock;
// Holds the sizes in the order of the requests, the refused one included.
std::vector<size_t> askedSizes;
// The size is recorded before the test, so the list's length is the number of the current request,
// counted from 1.
void* RefusingBlock(size_t bytes) {
    askedSizes.push_back(bytes);
    return static_cast<int>(askedSizes.size()) == refusedBlock ? nullptr : std::calloc(1, bytes);
}

TEST_F(NewGameTest, ARefusedBlockFailsStartUpAndShutdownReleasesTheRest) {
    // Kept so that the ordinary allocator can be put back after each attempt, before shutdown and
    // the final start-up.
    void* (*const ordinary)(size_t) = obtainBlock;
    for (refusedBlock = 1; refusedBlock <= 6; refusedBlock++) {
        askedSizes.clear();
        obtainBlock = RefusingBlock;
        EXPECT_EQ(EngineStartup(nullptr), 1) << refusedBlock;
        obtainBlock = ordinary;
        // Start-up gives up at the first refusal and asks for nothing more.
        EXPECT_EQ(static_cast<int>(askedSizes.size()), refusedBlock);
        // Read before EngineShutdown, which clears these pointers. The entries stand in the order
        // in which start-up asks for the blocks.
        const bool held[6] = {raySkip != nullptr,      rayNext != nullptr,         kingDistance != nullptr,
                              taxiDistance != nullptr, pieceSquareKeys != nullptr, gameTable.Ready()};
        // With refusedBlock 3, entries 0 and 1 are held and entries 2 to 5 are not.
        for (int b = 0; b < 6; b++) EXPECT_EQ(held[b], b + 1 < refusedBlock) << refusedBlock << " " << b;
        // Shutdown has to cope with a start-up that stopped at any of the six requests.
        EngineShutdown();
        EXPECT_EQ(raySkip, nullptr);
        EXPECT_EQ(rayNext, nullptr);
        EXPECT_FALSE(gameTable.Ready());
    }
    // The last pass refuses only the sixth block, so its list holds all the requests. The 7168
    // bytes are 2 * 7 * 64 piece-square keys of 8 bytes each.
    const std::vector<size_t> sizes = {32768, 32768, 16384, 16384, 7168, 2097152};
    EXPECT_EQ(askedSizes, sizes);
    ASSERT_EQ(EngineStartup(nullptr), 0);
}

TEST_F(NewGameTest, NewGameResetsTheGameButKeepsChosenTimeSettings) {
    Load(KIWIPETE);
    // Castling sets hasCastled and the king's move count, both of which the new game must clear.
    Play(WHITE, "e1", "g1");
    // From here to the time control, values are set away from their defaults, so that a reset
    // shows.
    options.computerColor = WHITE;
    options.opponentColor = BLACK;
    gameSearch.settings.contempt = 50;
    gameTable.hashOn = 0;
    gameSearch.settings.maxSearchDepth = 5;
    options.coordinatesOn = 0;
    options.gameOver = 1;
    gameSearch.eval.kingsOnOppositeWings = 1;
    gameSearch.eval.minorsDeveloped[WHITE] = 1;
    gameSearch.eval.weights.gameStage = 3;
    gameSearch.nodeCount = 1234;
    gameSearch.depth = 4;
    gameSearch.priorMoveScore[0] = 55;
    gameTable.Write(WHITE, 77, TTEntry{1, 0, TT_EXACT, 9, 0});
    gameSearch.tree.nodes[100].from = 12;
    // A time control chosen in the dialog: 40 moves in 30 minutes.
    options.tcMoves = 40;
    options.tcSeconds = 1800;
    options.tcOn = 1;
    // Resets the sides, the search settings, the tables and the board, but keeps the coordinates
    // switch and the time control.
    StartNewGame(nullptr);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(gameSearch.settings.contempt, 0);
    EXPECT_EQ(gameTable.hashOn, 1);
    EXPECT_EQ(gameSearch.settings.maxSearchDepth, 29);
    EXPECT_EQ(options.coordinatesOn, 0);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
    EXPECT_EQ(gameSearch.eval.minorsDeveloped[WHITE], 0);
    EXPECT_EQ(gameSearch.eval.weights.gameStage, -1);
    EXPECT_EQ(gameSearch.eval.weights.lateStage, -1);
    EXPECT_EQ(gameSearch.nodeCount, 0);
    EXPECT_EQ(gameSearch.depth, 0);
    EXPECT_EQ(gameSearch.priorMoveScore[0], 12000);
    EXPECT_EQ(gameSearch.positionalPart[1], 12000);
    EXPECT_EQ(gamePosition.hasCastled[WHITE], 0);
    EXPECT_EQ(gameTable.Read(WHITE, 77).depth, 0);
    EXPECT_EQ(gameSearch.tree.nodes[100].from, 0);
    EXPECT_EQ(gamePosition.squarePiece[Sq("e1")], KING);
    EXPECT_EQ(gamePosition.squareMoveCount[Sq("e1")], 0);
    // The clocks are refilled from the kept control, not from the default 300 seconds and 60
    // moves.
    EXPECT_EQ(clockLeft[WHITE], 1800);
    EXPECT_EQ(movesLeft[BLACK], 40);
    EXPECT_EQ(options.tcMoves, 40);

    // One move per period means a fixed time per move; a new game leaves it.
    options.tcMoves = 1;
    options.tcSeconds = 900;
    options.tcOn = 0;
    // With tcOn at 0 this takes the 900 seconds of tcSeconds as the fixed time per move.
    ResetTimeControl();
    EXPECT_EQ(options.fixedMoveTime, 900);
    StartNewGame(nullptr);
    EXPECT_EQ(options.tcOn, 0);
    EXPECT_EQ(options.tcSeconds, 900);
    EXPECT_EQ(options.fixedMoveTime, 900);
    EXPECT_EQ(options.operatorTime, 1);
}

TEST_F(NewGameTest, KeysAreTheSameEveryGame) {
    StartNewGame(nullptr);
    // A copy of all 896 entries, since the next new game may write the table again.
    std::vector<PieceSquareKey> first(&pieceSquareKeys[0][0][0], &pieceSquareKeys[0][0][0] + 2 * 7 * 64);
    const uint32_t key = gamePosition.positionKey, lock = gamePosition.positionLock;
    // Puts another position on the board, so equal keys afterwards mean they were worked out anew.
    Load(KIWIPETE);
    StartNewGame(nullptr);
    EXPECT_EQ(gamePosition.positionKey, key);
    EXPECT_EQ(gamePosition.positionLock, lock);
    EXPECT_EQ(std::memcmp(first.data(), pieceSquareKeys, first.size() * sizeof(PieceSquareKey)), 0);
    // No piece has keys, and the others are all different.
    std::vector<uint32_t> keys;
    for (int c = WHITE; c <= BLACK; c++) {
        for (int s = 0; s < 64; s++) {
            EXPECT_EQ(pieceSquareKeys[c][NO_PIECE][s].key, 0u);
            EXPECT_EQ(pieceSquareKeys[c][NO_PIECE][s].lock, 0u);
        }
        for (int p = PAWN; p <= KING; p++)
            for (int s = 0; s < 64; s++) keys.push_back(pieceSquareKeys[c][p][s].key);
    }
    // Sorting brings equal keys together, so std::unique returns the end only when all 768 differ.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
}

TEST_F(NewGameTest, NewGameClosesTheStatisticsWindow) {
    options.statsShown = 1;
    headless.statsOpen = 1;
    // Counted from here, so the check asks for exactly one refresh by this new game.
    const int refreshes = headless.fullRefreshes;
    StartNewGame(nullptr);
    EXPECT_EQ(options.statsShown, 0);
    EXPECT_EQ(headless.statsOpen, 0);
    EXPECT_EQ(headless.fullRefreshes, refreshes + 1);
}
}  // namespace
