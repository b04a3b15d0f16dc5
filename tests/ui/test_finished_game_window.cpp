// Games that are over on the board, in the real window: pasted finished, or
// brought to a dead position in play. Nobody has the turn, the turn line says
// how the game ended, and the take-backs work as after a game played out.
#include <windows.h>

#include <cstring>
#include <string>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "game/pgn_write.h"
#include "ui/board_view.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

constexpr int TURN_LINE = 1001;
constexpr int E2 = 12, E3 = 20, D1 = 3, D5 = 35;
constexpr const char* FOOLS_MATE = "1. f3 e5 2. g4 Qh4# 0-1";
constexpr const char* DRAWN_BY_MATERIAL = "Draw by insufficient material";

class FinishedGameTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
    }

    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        ASSERT_TRUE(PumpMessages());
    }

    void Paste(const char* text) {
        PutClipboardText(window, text);
        Command(IDM_PASTE);
    }

    // The user's move by two clicks on the board as it is shown.
    void Play(int from, int to) {
        auto screen = [](int square) { return options.reverseBoard ? 63 - square : square; };
        ClickSquare(window, screen(from));
        ClickSquare(window, screen(to));
        ASSERT_TRUE(PumpMessages());
    }

    std::string TurnLine() { return WindowText(window, TURN_LINE); }
};

}  // namespace

TEST_F(FinishedGameTest, APastedGameThatIsOverOnTheBoardOpensOverAndIgnoresClicks) {
    const struct {
        const char* text;
        const char* ending;
        int moves;
    } games[] = {
        {FOOLS_MATE, "White is mated", 4},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "Stalemate", 0},
        {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", DRAWN_BY_MATERIAL, 0},
        {"1. e4 e5 2. Nf3 Nf6 3. Ng1 Ng8 4. Nf3 Nf6 5. Ng1 Ng8", "Draw by repetition", 10},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.text);
        DialogAnswerer answerer;
        Paste(game.text);
        ASSERT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
        ASSERT_EQ(gamePosition.movesPlayed, game.moves);
        EXPECT_EQ(options.gameOver, 1);
        EXPECT_EQ(userTurn, 0);
        EXPECT_EQ(TurnLine(), game.ending);
        // A pawn or king move by clicks: neither a move nor an "Illegal move".
        Play(E2, E3);
        Play(4, 12);
        EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
        EXPECT_EQ(gamePosition.movesPlayed, game.moves);
        EXPECT_EQ(TurnLine(), game.ending);
    }
}

// The mate of a pasted game is the last move of the side the user does not
// play: Undo hands the user that side before it, Remove the user's own move.
TEST_F(FinishedGameTest, UndoAndRemoveTakeBackAPastedMateAsOneThatWasPlayed) {
    const struct {
        int command;
        int moves;
        int user;
        const char* turn;
    } takeBacks[] = {
        {IDM_UNDO, 3, BLACK, "It is Black's turn"},
        {IDM_REMOVE, 2, WHITE, "It is White's turn"},
    };
    for (const auto& t : takeBacks) {
        SCOPED_TRACE(t.turn);
        Paste(FOOLS_MATE);
        ASSERT_EQ(options.gameOver, 1);
        Command(t.command);
        EXPECT_EQ(options.gameOver, 0);
        EXPECT_EQ(gamePosition.movesPlayed, t.moves);
        EXPECT_EQ(options.opponentColor, t.user);
        EXPECT_EQ(userTurn, 1);
        EXPECT_EQ(TurnLine(), t.turn);
    }
}

TEST_F(FinishedGameTest, ADeadPositionReachedInPlayEndsTheGameAsADraw) {
    // The user's capture leaves bare kings: the computer does not move.
    SetPosition(window, "8/8/8/4k3/8/8/3r4/4K3 w - - 0 1");
    Play(4, 11);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(userTurn, 0);
    EXPECT_EQ(TurnLine(), DRAWN_BY_MATERIAL);
    EXPECT_NE(GamePgn(gamePosition, "2026.12.25").find("1. Kxd2 1/2-1/2\n"), std::string::npos);

    // The computer's knight takes the queen offered: K+N v K, and the user
    // is not given the turn.
    Command(IDM_NEW);
    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 2;
    SetPosition(window, "7k/8/5n2/8/8/8/8/3QK3 w - - 0 1");
    Play(D1, D5);
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(displayPieces[D5], KNIGHT);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(userTurn, 0);
    EXPECT_EQ(TurnLine(), DRAWN_BY_MATERIAL);
}

TEST_F(FinishedGameTest, ABoardSetUpWithBareKingsIsADrawAtOnce) {
    Command(IDM_SETUP);
    for (int s = 0; s < 64; s++) {
        gamePosition.squarePiece[s] = NO_PIECE;
        gamePosition.squareColor[s] = NEUTRAL;
    }
    const int kings[] = {4, 36};
    for (int side = WHITE; side <= BLACK; side++) {
        gamePosition.squarePiece[kings[side]] = KING;
        gamePosition.squareColor[kings[side]] = side;
    }
    Command(IDM_DONE);
    ASSERT_EQ(setupMode, 0);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(userTurn, 0);
    EXPECT_EQ(TurnLine(), DRAWN_BY_MATERIAL);
}

// Mated or stalemated, the computer has no move to tell, and the turn line
// says the game is over while the box says so.
TEST_F(FinishedGameTest, AComputerWithNoMoveShowsNoMoveAndTheEndingUnderTheBox) {
    const struct {
        const char* fen;
        int from, to;
        const char* box;
        const char* ending;
    } games[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 0, 56, "Opponent mates", "Black is mated"},
        {"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1", 52, 53, "Draw Game", "Stalemate"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.fen);
        Paste(game.fen);
        std::string turnUnderBox, moveUnderBox;
        DialogAnswerer answerer([&](HWND box) {
            turnUnderBox = TurnLine();
            moveUnderBox = WindowText(window, STATUS_COMPUTER_MOVE);
            DialogAnswerer::PressOk(box);
        });
        Play(game.from, game.to);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].text, game.box);
        EXPECT_EQ(turnUnderBox, game.ending);
        EXPECT_EQ(moveUnderBox, "");
        EXPECT_EQ(TurnLine(), game.ending);
        EXPECT_EQ(WindowText(window, STATUS_COMPUTER_MOVE), "");
        EXPECT_EQ(options.gameOver, 1);
    }
}
