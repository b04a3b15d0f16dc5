// The turn protocol in the real window: clicks, the user's move and the
// computer's answer, thinking on the user's time stopped by a click.
#include <windows.h>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/resource.h"
#include "ui/search_worker.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// Squares count from a1 = 0 along each rank, file + 8 * rank: e2 is 4 + 8 * 1 = 12 and e5 is 4 + 8
// * 4 = 36.
constexpr int E2 = 12, E4 = 28, D2 = 11, D4 = 27, E5 = 36;

class TurnTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // No book and shallow searches: the computer answers at once.
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        // IDM_BOOK is a toggle, so this makes sure the command closed the book rather than opened
        // it; a book move would answer without the search these tests look at.
        ASSERT_EQ(bookLines, nullptr);
        gameSettings.maxSearchDepth = 2;
    }
};

// Packs the move as from * 256 + to, so e2-e4 is 12 * 256 + 28 = 3100. It is posted, not sent:
// nothing happens until the test pumps messages.
void PostUserMove(HWND window, int from, int to) { PostMessageA(window, MSG_USER_MOVE, from * 256 + to, 0); }

// Takes the waiting MSG_USER_MOVE from the queue and handles it alone.
void HandleUserMoveOnly(HWND window) {
    // The filter names MSG_USER_MOVE as both lowest and highest message, so a computer's turn
    // posted by the handler stays in the queue and the test can look at the state between the two.
    // A failed assertion leaves this helper only, not the calling test.
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, window, MSG_USER_MOVE, MSG_USER_MOVE, PM_REMOVE));
    DispatchMessageA(&message);
}

}  // namespace

TEST_F(TurnTest, TwoClicksPlayTheMoveAndTheComputerAnswers) {
    ClickSquare(window, E2);
    EXPECT_EQ(selectedSquare, E2);
    EXPECT_EQ(highlightedSquare, E2);
    EXPECT_EQ(clickPending, 1);
    // The second click clears the selection before it returns, while the move itself waits as a
    // message; hence the checks on both sides of PumpMessages.
    ClickSquare(window, E4);
    EXPECT_EQ(selectedSquare, -1);
    EXPECT_EQ(highlightedSquare, -1);
    EXPECT_EQ(clickPending, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(gamePosition.squarePiece[E4], PAWN);
    EXPECT_EQ(gamePosition.squareColor[E4], WHITE);
    // gameList counts plies from 1, so entry 2 is the computer's answer to entry 1, the user's
    // move.
    EXPECT_EQ(gamePosition.squareColor[MoveTo(gamePosition.gameList[2].move)], BLACK)
        << "the computer answered for Black";
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(WindowText(window, 1001), "It is White's turn");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix;
    // the move after it depends on the search.
    EXPECT_EQ(WindowText(window, 1003).rfind("My move is ", 0), 0u) << WindowText(window, 1003);
    for (int s = 0; s < 64; s++) EXPECT_EQ(displayPieces[s], gamePosition.squarePiece[s]) << s;
}

TEST_F(TurnTest, ClickBesideTheBoardCancelsTheFirstClick) {
    ClickSquare(window, E2);
    ClickAt(window, 470, 150);
    EXPECT_EQ(selectedSquare, -1);
    EXPECT_EQ(highlightedSquare, -1);
    EXPECT_EQ(clickPending, 0);
    ClickSquare(window, D2);
    EXPECT_EQ(selectedSquare, D2) << "the next click is a first click again";
}

TEST_F(TurnTest, ClicksDuringTheComputersTurnAreIgnored) {
    // Set by hand, with no search running, so that the flag alone must stop the click.
    userTurn = 0;
    ClickSquare(window, E2);
    EXPECT_EQ(selectedSquare, -1);
    EXPECT_EQ(highlightedSquare, -1);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, window, MSG_USER_MOVE, MSG_USER_MOVE, PM_NOREMOVE));
}

TEST_F(TurnTest, RejectedMovesGiveTheTurnBack) {
    struct Case {
        const char* fen;
        int from, to;
        const char* box;  // "" for none
    };
    // From top to bottom: a pawn move of three squares, a move onto its own square, the same with
    // the king while a pawn move exists, and Be2-d3 (19 = 3 + 8 * 2), which would open the e-file
    // to the rook on e7. Only the last one shows a box.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", E2, E5, ""},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", E2, E2, ""},
        // Not taken for the only pawn move there is.
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 4, 4, ""},
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", E2, 19, "Illegal move"},  // the pinned bishop
    };
    for (const Case& c : cases) {
        SetPosition(window, c.fen);
        // Must exist before the messages are pumped, because a message box blocks inside
        // PumpMessages until its timer answers it. A new one for each case keeps the count of
        // boxes to that case.
        DialogAnswerer answerer;
        PostUserMove(window, c.from, c.to);
        ASSERT_TRUE(PumpMessages());
        EXPECT_EQ(gamePosition.movesPlayed, 0) << c.fen;
        EXPECT_EQ(userTurn, 1);
        EXPECT_TRUE(PositionIsConsistent(gamePosition));
        if (*c.box) {
            ASSERT_EQ(answerer.seen.size(), 1u);
            EXPECT_EQ(answerer.seen[0].text, c.box);
        } else {
            // The streamed text is evaluated only when the expectation fails, and then seen has a
            // first entry.
            EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
        }
    }
}

TEST_F(TurnTest, OnTheReversedBoardTheFrontLeftSquareIsH8) {
    SendMessageA(window, WM_COMMAND, IDM_REVERSE, 0);
    ASSERT_EQ(options.reverseBoard, 1);
    EXPECT_EQ(BoardSquareOf(0), 63);
    // e2-e4 is screen square 51 to 35.
    ClickSquare(window, 63 - E2);
    // ClickSquare takes screen squares; on the turned board, board square s lies at 63 - s.
    ClickSquare(window, 63 - E4);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.squarePiece[E4], PAWN);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
}

TEST_F(TurnTest, NoThinkingAheadWhenEasyWithABookOrWithoutPrediction) {
    struct Case {
        int easy, book, hint;
    };
    // Each row has just one reason not to think ahead: easy mode, an open book, or no predicted
    // move. The other two values would allow it.
    const Case cases[] = {{1, 0, 1}, {0, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
        // IDM_NEW leaves the book open, so the toggle is sent only for the rows without one; the
        // next assertion checks both outcomes.
        if (!c.book) SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        ASSERT_EQ(bookLines != nullptr, c.book != 0);
        options.easyMode = c.easy;
        hintMove = c.hint ? E2 * 256 + E4 : NO_MOVE;
        // No count of nodes is negative, so -1 still standing afterwards shows that no search
        // touched it. It is set last, after the commands above.
        gameSearch.nodeCount = -1;
        PostTurnMessage(window, MSG_USER_TURN);
        ASSERT_TRUE(PumpMessages());
        EXPECT_EQ(gameSearch.nodeCount, -1)
            << "no search ran: easy " << c.easy << " book " << c.book << " hint " << c.hint;
        EXPECT_EQ(userTurn, 1);
    }
}

// Thinking on the user's time about 1. e4, stopped by the user's first click.
class ThinkingAheadTest : public TurnTest {
  protected:
    // Starts a search on the user's time, clicks the given square from a timer 300 ms later, and
    // checks that the game is back as it was with only that click pending. What was true at the
    // moment of the click is noted in flags, since the click ends the search.
    void StartThinkingAndClick(int square) {
        options.easyMode = 0;
        // The deepest limit keeps the search busy until the click comes.
        gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
        hintMove = E2 * 256 + E4;
        bool searching = false, predictionMade = false, displayKept = false;
        Later click(300, [&] {
            // A search alone could be the computer's own turn; userTurn at 1 tells thinking ahead
            // from it.
            searching = searchNesting > 0 && userTurn == 1;
            // The search's line follows the predicted move in the Game List of
            // its own copy; the game stays as it was.
            const Position& searched = SearchedPosition();
            predictionMade = searched.movesPlayed >= 1 && searched.gameList[1].move == E2 * 256 + E4 &&
                             gamePosition.movesPlayed == 0;
            displayKept = displayPieces[E2] == PAWN && displayPieces[E4] == NO_PIECE;
            ClickSquare(window, square);
        });
        PostTurnMessage(window, MSG_USER_TURN);
        // First wait for the click, even if the queue runs empty; PumpMessages then waits until
        // the stopped search has really ended, so the checks below don't race with its thread.
        ASSERT_TRUE(PumpUntil([&] { return click.done; }));
        ASSERT_TRUE(PumpMessages());
        EXPECT_TRUE(searching) << "the click came while the computer thought on the user's time";
        EXPECT_TRUE(predictionMade) << "the predicted move stood on the board for the search";
        EXPECT_TRUE(displayKept) << "the picture kept showing the position played";
        // The predicted move is taken back; the click is the user's first click.
        EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
        EXPECT_EQ(gamePosition.squarePiece[E4], NO_PIECE);
        EXPECT_EQ(gamePosition.movesPlayed, 0);
        EXPECT_TRUE(PositionIsConsistent(gamePosition));
        EXPECT_EQ(selectedSquare, square);
        EXPECT_EQ(highlightedSquare, square);
        EXPECT_EQ(userTurn, 1);
        EXPECT_EQ(searchNesting, 0);
    }
};

TEST_F(ThinkingAheadTest, PlayingThePredictedMoveContinuesTheSearch) {
    StartThinkingAndClick(E2);
    int depth = gameSearch.depth;
    EXPECT_GT(depth, 0) << "the depth reached while thinking ahead, less one";
    ClickSquare(window, E4);
    // The computer's turn stays queued, so the depth can be compared before the next search
    // changes it.
    HandleUserMoveOnly(window);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(gameSearch.depth, depth);
    EXPECT_EQ(turnMessagesWaiting, 1) << "the computer's turn is on its way";
    // The computer goes on one ply deeper than it got while thinking ahead.
    gameSettings.maxSearchDepth = depth + 1;
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    // With a depth of 7 kept from thinking ahead, the limit becomes 8 and the answer must be
    // recorded with depth 8.
    EXPECT_EQ(gamePosition.gameList[2].depth, depth + 1);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(ThinkingAheadTest, AnotherMoveStartsANewSearch) {
    // The first click is on d2 while e2-e4 is predicted, so the move that follows cannot match,
    // and neither depth nor thinking time may be carried over.
    StartThinkingAndClick(D2);
    ClickSquare(window, D4);
    HandleUserMoveOnly(window);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(gameSearch.depth, 0);
    EXPECT_EQ(ponderTime, 0);
    // Lowered before pumping, or the computer's turn would search up to MAX_SEARCH_DEPTH.
    gameSettings.maxSearchDepth = 2;
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}
