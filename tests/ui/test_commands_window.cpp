// The menu commands that need no dialog.
#include <windows.h>

#include <string>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "engine/search/book.h"
#include "engine/search/search.h"
#include "ui/board_view.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// Sends menu command ids straight to the main window and checks the engine globals, status lines
// and turn messages that result. SendMessageA returns once the command is handled, so state can be
// read at once, but a computer move runs only when PumpMessages dispatches the posted turn
// message. Tests that let the computer play first drop the book and set a small search depth, so
// each answer comes from a short search. Squares count from a1 = 0 by rank, so e2 is 1 * 8 + 4 =
// 12 and e4 is 3 * 8 + 4 = 28.
constexpr int E2 = 12, E4 = 28;

class CommandTest : public MainWindowTest {
  protected:
    void Command(int id) { SendMessageA(window, WM_COMMAND, id, 0); }
    // 1. e4 and the computer's answer, without the book.
    void PlayOneMoveEach() {
        // IDM_BOOK frees the book and is no toggle, so calling this helper twice in one test keeps
        // the book off.
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
        // The move travels in wParam as from * 256 + to, here 12 * 256 + 28 = 3100. It is posted,
        // so it is handled inside PumpMessages together with the computer's answer.
        PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
        ASSERT_TRUE(PumpMessages());
        // This counts from the start of the game, so the helper must be called with no moves
        // played.
        ASSERT_EQ(gamePosition.movesPlayed, 2);
    }
};

}  // namespace

TEST_F(CommandTest, TogglesFlipTheirOption) {
    struct Case {
        int id;
        int* option;
    };
    const Case cases[] = {{IDM_TONE, &options.toneOn},
                          {IDM_HASH, &gameTable.hashOn},
                          {IDM_EASY, &options.easyMode},
                          {IDM_COORDINATES, &options.coordinatesOn},
                          {IDM_REVERSE, &options.reverseBoard}};
    // Each command is sent twice, which leaves the option as it was found. The checks need options
    // that hold exactly 0 or 1.
    for (const Case& c : cases) {
        int before = *c.option;
        Command(c.id);
        EXPECT_EQ(*c.option, !before) << c.id;
        Command(c.id);
        EXPECT_EQ(*c.option, before) << c.id;
    }
    // Random is not a 0/1 flag: it switches the margin between 0 and 6, so it has no row in the
    // table.
    Command(IDM_RANDOM);
    EXPECT_EQ(gameSearch.eval.randomMargin, 6);
    Command(IDM_RANDOM);
    EXPECT_EQ(gameSearch.eval.randomMargin, 0);
}

// A side command shows the computer's colour at once; the computer moves
// only when its new colour is the one to move, otherwise the user has the
// turn with the other colour. No side ever moves twice.
TEST_F(CommandTest, SideCommandsShowTheSideAtOnceAndLetTheComputerMoveOnlyInTurn) {
    struct Case {
        int id;
        int computer;
        const char* status;
        int computerMoves;
    };
    // The rows share one game and depend on their order: each starts from the position and colours
    // the row before left. The computer's moves add up to 0, 1, 1, 2, 3 and 4.
    const Case cases[] = {
        {IDM_BLACK, BLACK, "Computer is black", 0},  // White to move at the start
        {IDM_SWITCH, WHITE, "Computer is white", 1},
        {IDM_WHITE, WHITE, "Computer is white", 0},  // White has just moved
        {IDM_BLACK, BLACK, "Computer is black", 1},
        {IDM_FORCE, WHITE, "Computer is white", 1},  // takes the user's colour
        {IDM_FORCE, BLACK, "Computer is black", 1},
    };
    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 2;
    int moves = 0;
    for (const Case& c : cases) {
        Command(c.id);
        EXPECT_EQ(options.computerColor, c.computer) << c.id;
        EXPECT_EQ(options.opponentColor, otherSide[c.computer]);
        EXPECT_EQ(WindowText(window, 1000), c.status);
        EXPECT_EQ(gameSearch.depth, 0);
        // This must be read before the pump below, which consumes the waiting turn message and
        // gives the turn back to the user.
        EXPECT_EQ(turnMessagesWaiting, c.computerMoves) << "the computer's turn is on its way";
        EXPECT_EQ(userTurn, c.computerMoves ? 0 : 1);
        ASSERT_TRUE(PumpMessages());
        moves += c.computerMoves;
        EXPECT_EQ(gamePosition.movesPlayed, moves) << c.id;
        // gameList counts from 1, so entry number moves is the last move played. Its target square
        // must hold the computer's colour, even in the row where no new move is made.
        if (moves > 0) {
            EXPECT_EQ(gamePosition.squareColor[MoveTo(gamePosition.gameList[moves].move)], c.computer) << c.id;
        }
        EXPECT_EQ(userTurn, 1);
        EXPECT_EQ(WindowText(window, 1001),
                  otherSide[c.computer] == WHITE ? "It is White's turn" : "It is Black's turn");
    }
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(CommandTest, UndoAndRemoveTakeMovesBackOnlyWhenThereAreEnough) {
    Command(IDM_UNDO);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    PlayOneMoveEach();
    // Undo takes back a single move, so 1. e4 stays and Black is to move; the user becomes Black
    // and the computer White.
    Command(IDM_UNDO);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(options.computerColor, WHITE) << "the user plays the side to move";
    Command(IDM_REMOVE);
    EXPECT_EQ(gamePosition.movesPlayed, 1) << "Remove needs two moves";
    Command(IDM_UNDO);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.computerColor, BLACK);
    PlayOneMoveEach();
    // Remove takes back two moves, one of each side, so the same side is to move and the colours
    // stay.
    Command(IDM_REMOVE);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(CommandTest, BookIsFreedUntilTheNextNewGame) {
    ASSERT_NE(bookLines, nullptr) << "the book beside the program";
    Command(IDM_BOOK);
    EXPECT_EQ(bookLines, nullptr);
    Command(IDM_BOOK);
    EXPECT_EQ(bookLines, nullptr);
    Command(IDM_NEW);
    EXPECT_NE(bookLines, nullptr);
}

TEST_F(CommandTest, NewStartsAgainWithTheUserToMove) {
    PlayOneMoveEach();
    // Set by hand so that the check below shows New turning the board back.
    options.reverseBoard = 1;
    Command(IDM_NEW);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.reverseBoard, 0);
    EXPECT_EQ(gameSearch.depth, 0);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(turnMessagesWaiting, 0);
    for (int s = 0; s < 64; s++) EXPECT_EQ(displayPieces[s], initialPieces[s]);
}

TEST_F(CommandTest, HintShowsThePredictedMove) {
    DialogAnswerer answerer;
    // The answerer must exist already, since the command does not return until the hint's box is
    // closed.
    Command(IDM_HINT);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "try e2e3");
}

TEST_F(CommandTest, ReverseAndCoordinatesRepaintFromTheDisplayCopy) {
    // As if a search had the position half-way through a line.
    gamePosition.squarePiece[E4] = PAWN;
    gamePosition.squareColor[E4] = WHITE;
    Command(IDM_REVERSE);
    Command(IDM_COORDINATES);
    // The pawn was put only into gamePosition, so it would appear here if a repaint refreshed the
    // display copy from there.
    EXPECT_EQ(displayPieces[E4], NO_PIECE);
    EXPECT_EQ(WindowText(window, 1000), "Computer is black");
    gamePosition.squarePiece[E4] = NO_PIECE;
    gamePosition.squareColor[E4] = NEUTRAL;
}

TEST_F(CommandTest, BothPlaysOnUntilAClickDuringTheUsersTurn) {
    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 1;
    // Cleared first, so that the check below shows Both switching it on.
    options.easyMode = 0;
    Command(IDM_BOTH);
    EXPECT_EQ(options.bothSides, 1);
    EXPECT_EQ(options.easyMode, 1);
    DialogAnswerer endOfGame;
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed >= 4 || options.gameOver; }));
    // userTurn stayed 1: a click beside the board ends the computer's play.
    ClickAt(window, 470, 200);
    EXPECT_EQ(options.bothSides, 0);
    // Turn messages still queued when the click came are handled here, and none of them may start
    // another move.
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(turnMessagesWaiting, 0);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(options.easyMode, 1) << "turning Both off keeps easy mode";
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}
