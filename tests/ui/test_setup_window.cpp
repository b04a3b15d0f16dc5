// Setting up a position with the mouse, and "&Done" refusing what the engine
// cannot play.
#include <windows.h>

#include <string>
#include <utility>

#include "window_test_support.h"

#include "engine/eval/examine.h"
#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/repetition.h"
#include "engine/search/state.h"
#include "game/ending.h"
#include "game/moveentry.h"
#include "tests/text_move.h"
#include "ui/board_view.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

class SetupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        gameSettings.maxSearchDepth = 2;
        SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
        ASSERT_EQ(setupMode, 1);
    }

    // Puts the pieces of a FEN placement on the board, as set-up moves do:
    // the board alone, the derived state left as it was.
    void SetPositionFromFenForSetup(const char* fen) {
        int pieces[64], colours[64];
        ParsePlacement(fen, pieces, colours);
        for (int s = 0; s < 64; s++) {
            gamePosition.squarePiece[s] = pieces[s];
            gamePosition.squareColor[s] = colours[s];
        }
        RefreshBoard(window, 0, 0, 1, 0);
    }

    // A FEN placement read by hand: the FEN reader refuses what is tested here.
    static void ParsePlacement(const char* fen, int (&pieces)[64], int (&colours)[64]) {
        const std::string letters = "pnbrqk";
        for (int s = 0; s < 64; s++) {
            pieces[s] = NO_PIECE;
            colours[s] = NEUTRAL;
        }
        int rank = 7, file = 0;
        for (const char* p = fen; *p && *p != ' '; p++) {
            if (*p == '/') {
                rank--;
                file = 0;
            } else if (*p >= '1' && *p <= '8') {
                file += *p - '0';
            } else {
                char lower = static_cast<char>(*p | 0x20);
                pieces[rank * 8 + file] = PAWN + static_cast<int>(letters.find(lower));
                colours[rank * 8 + file] = lower == *p ? BLACK : WHITE;
                file++;
            }
        }
    }
};

}  // namespace

TEST_F(SetupTest, TheMenuBarHoldsOnlyDoneAndCancel) {
    HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    const struct {
        const char* text;
        int id;
    } items[] = {{"&Done", IDM_DONE}, {"&Cancel", IDM_CANCEL_SETUP}};
    for (int i = 0; i < 2; i++) {
        char text[16] = "";
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, items[i].text);
        EXPECT_EQ(static_cast<int>(GetMenuItemID(bar, i)), items[i].id);
    }
}

TEST_F(SetupTest, ClicksCarryPiecesFreely) {
    // a2 onto the black pawn of a7: the pawn there is gone.
    ClickSquare(window, 8);
    ClickSquare(window, 48);
    // The same square twice empties it.
    ClickSquare(window, 1);
    ClickSquare(window, 1);
    // An empty square carried empties the target.
    ClickSquare(window, 20);
    ClickSquare(window, 3);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.squarePiece[48], PAWN);
    EXPECT_EQ(gamePosition.squareColor[48], WHITE);
    EXPECT_EQ(gamePosition.squareColor[8], NEUTRAL);
    EXPECT_EQ(gamePosition.squarePiece[1], NO_PIECE);
    EXPECT_EQ(gamePosition.squareColor[1], NEUTRAL);
    EXPECT_EQ(gamePosition.squarePiece[3], NO_PIECE);
    for (int s = 0; s < 64; s++) EXPECT_EQ(displayPieces[s], gamePosition.squarePiece[s]) << s;
    EXPECT_EQ(gamePosition.movesPlayed, 0) << "no move is played while setting up";
}

TEST_F(SetupTest, TurnsRestWhileSettingUp) {
    PostTurnMessage(window, MSG_COMPUTER_TURN);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(setupMode, 1);
}

TEST_F(SetupTest, DoneRefusesPositionsTheEngineCannotPlay) {
    struct Case {
        const char* placement;
        const char* reason;
    };
    const Case cases[] = {
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "each side needs exactly one king"},
        {"4k3/8/8/8/8/8/8/4K2K w - - 0 1", "each side needs exactly one king"},
        {"4k3/8/8/8/8/NNNNNNNN/NNNNNNNN/4K3 w - - 0 1", "at most 16 pieces"},
        {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "at most 8 pawns"},
        {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "first or last rank"},
        {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "first or last rank"},
        {"4k3/8/8/8/8/8/4R3/K7 w - - 0 1", "check"},
    };
    for (const Case& c : cases) {
        SetPositionFromFenForSetup(c.placement);
        DialogAnswerer answerer;
        SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
        ASSERT_TRUE(PumpMessages());
        ASSERT_EQ(answerer.seen.size(), 1u) << c.placement;
        EXPECT_EQ(answerer.seen[0].caption, "Chess");
        EXPECT_NE(answerer.seen[0].text.find(c.reason), std::string::npos) << answerer.seen[0].text;
        EXPECT_EQ(setupMode, 1) << c.placement;
        EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 2);
    }
}

TEST_F(SetupTest, DoneStartsAGameFromThePositionWithTheUserToMove) {
    // White: king and rook; Black: king and a pawn.
    SetPositionFromFenForSetup("4k3/4p3/8/8/8/8/8/R3K3 w - - 0 1");
    options.gameOver = 1;
    // Left by an earlier game's examination.
    gameSearch.eval.kingsOnOppositeWings = 1;
    gameSearch.eval.minorsDeveloped[WHITE] = gameSearch.eval.minorsDeveloped[BLACK] = 1;
    DialogAnswerer answerer;
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_EQ(setupMode, 0);
    EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 8) << "the main menu is back";
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.fiftyMoveBase, FIRST_POSITION_BASE);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(userTurn, 1);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    EXPECT_EQ(gamePosition.pieceSquares[WHITE][0], 4);
    EXPECT_EQ(gamePosition.lastPieceIndex[WHITE], 1);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
    EXPECT_EQ(gameSearch.eval.minorsDeveloped[WHITE], 0);
    EXPECT_EQ(gameSearch.eval.minorsDeveloped[BLACK], 0);
    // The user plays from it and the computer answers.
    PostMessageA(window, MSG_USER_MOVE, 0 * 256 + 56, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(gamePosition.squarePiece[56], ROOK);
}

// The set-up position is the record's first: the draw counts include it and
// count every ply from it, as after a FEN. The rook and the black king go
// out and back twice, and the position stands for the third time.
TEST_F(SetupTest, TheDrawCountsStartWithTheSetUpPosition) {
    SetPositionFromFenForSetup("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    DialogAnswerer answerer;
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(setupMode, 0);
    const char* moves[] = {"a1b1", "e8d8", "b1a1", "d8e8", "a1b1", "e8d8", "b1a1", "d8e8"};
    int ply = 0;
    for (const char* text : moves) {
        MatchedMove played;
        ASSERT_EQ(MatchUserMove(gamePosition, window, TextMove(gamePosition, options.opponentColor, text), MATCH_PLAY,
                                played),
                  1)
            << text;
        std::swap(options.opponentColor, options.computerColor);
        EXPECT_EQ(gamePosition.movesPlayed - gamePosition.fiftyMoveBase, ++ply) << text;
    }
    EXPECT_EQ(CountRepetitions(gamePosition), 2);
    EXPECT_EQ(EndingOf(gamePosition, SideToMove(gamePosition, firstMover)), GameEnding::REPETITION);
    EXPECT_TRUE(answerer.seen.empty());
}
