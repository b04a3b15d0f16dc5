// A game a user can finish and start again: the turn after every command,
// the status lines and clocks as the game stands, the hint, the set-up's way
// out, and a click that cannot start a second turn chain.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/legal.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "game/game_clock.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "game/ending.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

constexpr int E1 = 4, E2 = 12, E4 = 28, G1 = 6, G2 = 14, G3 = 22, G8 = 62, C7 = 50, D7 = 51;

// Black has one move, h7-h6, after which a white rook on the g-file can mate
// on g8 or, staying off the eighth rank, stalemate.
constexpr const char* ONE_REPLY_THEN_MATE = "k7/p1K4p/P7/7P/8/8/8/6R1 w - - 0 1";

class FlowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        ASSERT_EQ(bookLines, nullptr);
        gameSettings.maxSearchDepth = 2;
    }

    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        ASSERT_TRUE(PumpMessages());
    }

    // The user's move with two clicks, and whatever follows it.
    void Play(int from, int to) {
        ClickSquare(window, from);
        ClickSquare(window, to);
        ASSERT_TRUE(PumpMessages());
    }

    // g1-g2, h7-h6, then the last move: mate by g2-g8, stalemate by g2-g3.
    // Returns the texts of the boxes shown (answered with OK).
    std::vector<std::string> EndTheGame(int lastTo) {
        SetPosition(window, ONE_REPLY_THEN_MATE);
        DialogAnswerer answerer;
        Play(G1, G2);
        EXPECT_EQ(gamePosition.movesPlayed, 2) << "Black's only move";
        Play(G2, lastTo);
        EXPECT_TRUE(PumpUntil([&] { return !answerer.seen.empty(); }));
        EXPECT_TRUE(PumpMessages());
        std::vector<std::string> texts;
        for (const DialogSeen& seen : answerer.seen) texts.push_back(seen.text);
        return texts;
    }

    std::string Text(int id) { return WindowText(window, id); }

    // "&New" brings back the book and the full depth; these tests want neither.
    void NewGame() {
        Command(IDM_NEW);
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
    }
};

const char* TurnText(int side) { return side == WHITE ? "It is White's turn" : "It is Black's turn"; }

}  // namespace

// After a mate or a draw the next game can be played at once: New gives the
// user the turn, Undo and Remove the user's own move back (the computer had
// no answer to take back with it).
TEST_F(FlowTest, AfterTheGameEndsNewUndoAndRemoveGiveTheTurnAsTheGameStands) {
    const struct {
        int lastTo;
        const char* box;
    } endings[] = {{G8, "Opponent mates"}, {G3, "Draw Game"}};
    const struct {
        int command;
        int moves;  // in the Game List afterwards
        int userTurn;  // the side to move is the user's
        int toMove;
    } commands[] = {
        {IDM_NEW, 0, 1, WHITE},
        {IDM_UNDO, 2, 1, WHITE},  // the user's own move: the user keeps White
        {IDM_REMOVE, 2, 1, WHITE},
    };
    for (const auto& ending : endings)
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(ending.box) + ", command " + std::to_string(c.command));
            std::vector<std::string> boxes = EndTheGame(ending.lastTo);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], ending.box);
            ASSERT_EQ(options.gameOver, 1);
            ASSERT_EQ(userTurn, 0);
            Command(c.command);
            EXPECT_EQ(options.gameOver, 0);
            EXPECT_EQ(gamePosition.movesPlayed, c.moves);
            EXPECT_EQ(userTurn, c.userTurn);
            EXPECT_EQ(options.computerColor, BLACK);
            EXPECT_EQ(Text(1000), "Computer is black");
            EXPECT_EQ(Text(1001), TurnText(c.toMove));
            EXPECT_EQ(Text(1003), "") << "the computer's last move is gone";
            EXPECT_EQ(turnMessagesWaiting, 0) << "nothing starts by itself";
            EXPECT_TRUE(PositionIsConsistent(gamePosition));
            if (c.command == IDM_NEW) {
                Play(E2, E4);
                EXPECT_EQ(gamePosition.movesPlayed, 2) << "1. e4 and the computer's answer";
            } else {
                // The king steps aside (a rook move would stalemate) and the
                // black king answers.
                Play(C7, D7);
                EXPECT_EQ(gamePosition.movesPlayed, 4);
            }
            EXPECT_EQ(Text(1001), "It is White's turn");
            NewGame();
        }
}

// After a take-back every status line shows the game as it now stands.
TEST_F(FlowTest, UndoAndRemoveBringTheStatusLinesUpToDate) {
    Play(E2, E4);
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    ASSERT_EQ(Text(1003).rfind("My move is ", 0), 0u);
    Command(IDM_UNDO);
    // The user takes over Black, to move.
    EXPECT_EQ(Text(1000), "Computer is white");
    EXPECT_EQ(Text(1001), "It is Black's turn");
    EXPECT_EQ(Text(1003), "");
    EXPECT_EQ(userTurn, 1);
    // e7-e6, on the board that may have turned to the user's side.
    int e7 = BoardSquareOf(52), e6 = BoardSquareOf(44);
    PostMessageA(window, MSG_USER_MOVE, e7 * 256 + e6, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 3);
    EXPECT_EQ(Text(1003).rfind("My move is ", 0), 0u);
    EXPECT_EQ(Text(1001), "It is Black's turn");
    Command(IDM_REMOVE);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(Text(1000), "Computer is white");
    EXPECT_EQ(Text(1001), "It is Black's turn");
    EXPECT_EQ(Text(1003), "");
    EXPECT_EQ(userTurn, 1);
}

// Both clocks are shown from the start; each side's first move is free, and
// from the user's second move on the user's clock counts by the window's
// timer while the user thinks, with no search running.
TEST_F(FlowTest, BothClocksShowAndTheUsersClockCountsDuringTheUsersTurn) {
    // Seconds gone on a clock that started at 5:00, or -1 for another text.
    auto Spent = [&](int id) {
        const std::string text = Text(id);
        int minutes = 0, seconds = 0;
        if (std::sscanf(text.c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
        return 300 - (60 * minutes + seconds);
    };
    EXPECT_EQ(Text(1010), "5:00");
    // A loaded machine may have let the first second of the user's turn pass.
    EXPECT_GE(Spent(1011), 0) << Text(1011);
    EXPECT_LE(Spent(1011), 1) << Text(1011);
    ASSERT_EQ(userTurn, 1);
    ASSERT_EQ(clockSide, WHITE);
    // Before the first move seven seconds go by on nobody's clock.
    gameClock.turnStartMs = ClockNowMs() - 7000;
    PumpUntil([] { return false; }, 400);
    EXPECT_EQ(Text(1011), "5:00") << "the first move is free";
    Play(E2, E4);
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(Text(1010), "5:00") << "so is the computer's";
    EXPECT_EQ(userTurn, 1);
    // Seven seconds of the user's turn have gone.
    gameClock.turnStartMs = ClockNowMs() - 7000;
    EXPECT_TRUE(PumpUntil([&] { return Spent(1011) >= 7; }, 3000)) << "the user's clock did not move";
    EXPECT_LE(Spent(1011), 10) << Text(1011);
    EXPECT_EQ(Text(1010), "5:00") << "the computer's clock rests";
    EXPECT_EQ(searchNesting, 0);
    // A game over: no clock runs.
    options.gameOver = 1;
    std::string shown = Text(1011);
    gameClock.turnStartMs = ClockNowMs() - 20000;
    PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(Text(1011), shown);
}

// The hint is a legal move of the user in the position on the board, or the
// program's own text when none can be had.
TEST_F(FlowTest, HintIsALegalMoveOfTheUserOrNone) {
    // The box is modal: it has been seen and answered when the command returns.
    auto Hint = [&] {
        DialogAnswerer answerer;
        SendMessageA(window, WM_COMMAND, IDM_HINT, 0);
        return answerer.seen.empty() ? std::string() : answerer.seen[0].text;
    };
    // Whatever is shown must be a legal move of the side to move, or none.
    auto ExpectSound = [&](const std::string& text, const char* when) {
        if (text == "No hint available") return;
        ASSERT_EQ(text.rfind("try ", 0), 0u) << when << ": " << text;
        ASSERT_EQ(text.size(), 8u) << when << ": " << text;
        Move move = MakeMove((text[5] - '1') * 8 + text[4] - 'a', (text[7] - '1') * 8 + text[6] - 'a');
        EXPECT_TRUE(IsLegalMove(gamePosition, options.opponentColor, move)) << when << ": " << text;
    };
    EXPECT_EQ(Hint(), "try e2e3");
    Play(E2, E4);
    ExpectSound(Hint(), "after the computer's answer");
    Command(IDM_UNDO);
    ExpectSound(Hint(), "after Undo");
    NewGame();
    Play(E2, E4);
    Command(IDM_REMOVE);
    ExpectSound(Hint(), "after Remove");

    // During the computer's search.
    options.tcOn = 0;
    options.fixedMoveTime = 60;
    gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    std::string during;
    Later hint(300, [&] {
        gameSettings.maxSearchDepth = 2;
        during = Hint();
        gameSearch.stop = 1;
    });
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpUntil([&] { return hint.done; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(during, "No hint available");

    // While thinking on the user's time (a hint chosen by a key): no hint,
    // and the search's own moves left alone.
    NewGame();
    options.easyMode = 0;
    gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    hintMove = E2 * 256 + E4;
    bool pondering = false, rootKept = false;
    Later ponder(300, [&] {
        pondering = searchNesting > 0 && userTurn == 1;
        // The search reorders its root moves on its own thread meanwhile:
        // which moves stand there is what counts.
        auto Root = [] {
            std::vector<int> moves;
            for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++)
                moves.push_back(gameSearch.tree.nodes[i].from * 64 + gameSearch.tree.nodes[i].to);
            std::sort(moves.begin(), moves.end());
            moves.insert(moves.begin(), {gameSearch.tree.plyStart[1], gameSearch.tree.plyStart[2]});
            return moves;
        };
        std::vector<int> before = Root();
        during = Hint();
        rootKept = Root() == before;
        gameSearch.stop = 1;
    });
    PostTurnMessage(window, MSG_USER_TURN);
    ASSERT_TRUE(PumpUntil([&] { return ponder.done; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(pondering);
    EXPECT_EQ(during, "No hint available");
    EXPECT_TRUE(rootKept) << "the hint generated moves into the search's tree";
    EXPECT_TRUE(PositionIsConsistent(gamePosition));

    // After a mate.
    options.tcOn = 1;
    options.easyMode = 1;
    gameSettings.maxSearchDepth = 2;
    EndTheGame(G8);
    EXPECT_EQ(Hint(), "No hint available");
}

// With "&Both" on, a move click arriving while a turn message is on its way
// must wait for it: otherwise two turn chains run and one side moves twice.
TEST_F(FlowTest, AMoveWhileATurnIsOnItsWayWaitsForIt) {
    gameSettings.maxSearchDepth = 1;
    options.bothSides = 1;
    PostTurnMessage(window, MSG_USER_TURN);
    SendMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    EXPECT_EQ(gamePosition.movesPlayed, 0) << "the move was not played past the turn";
    EXPECT_TRUE(InputHeld());
    DialogAnswerer endOfGame;
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed >= 4 || options.gameOver; }));
    options.bothSides = 0;
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.gameList[1].move, E2 * 256 + E4);
    // Moves alternate: the side to move follows the number of moves.
    EXPECT_EQ(SideToMove(gamePosition, firstMover), gamePosition.movesPlayed % 2 == 0 ? WHITE : BLACK)
        << gamePosition.movesPlayed << " moves";
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

// An opened menu during thinking on the user's time ends that search at once.
namespace {

bool searchStoppedByForce = false;

void CALLBACK StopTheSearch(HWND, UINT, UINT_PTR, DWORD) {
    if (searchNesting > 0) {
        searchStoppedByForce = true;
        gameSearch.stop = 1;
    }
}

// The last resort is killed with the test, fired or not: left running, it
// would stop the search of whichever test runs a few seconds on.
struct ForceStop {
    UINT_PTR timer = 0;
    ~ForceStop() {
        if (timer) KillTimer(nullptr, timer);
    }
};

}  // namespace

TEST_F(FlowTest, AnOpenedMenuStopsThinkingOnTheUsersTime) {
    options.easyMode = 0;
    gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    hintMove = E2 * 256 + E4;
    bool thinking = false;
    searchStoppedByForce = false;
    ForceStop force;
    Later menu(300, [&] {
        thinking = searchNesting > 0 && userTurn == 1;
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(window), 0)), 0);
        // Should the menu not stop it, this does, a few seconds on.
        force.timer = SetTimer(nullptr, 0, 3000, StopTheSearch);
    });
    PostTurnMessage(window, MSG_USER_TURN);
    ASSERT_TRUE(PumpUntil([&] { return menu.done && searchNesting == 0; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(thinking);
    EXPECT_FALSE(searchStoppedByForce) << "the search went on after the menu opened";
    EXPECT_EQ(gamePosition.movesPlayed, 0) << "the predicted move is taken back";
    EXPECT_EQ(userTurn, 1);
}

// The selected square stays highlighted on the screen after a repaint.
TEST_F(FlowTest, TheSelectedSquareIsInvertedAgainAfterARepaint) {
    // A point of e2 beside its pawn: the light square colour, inverted.
    POINT quad[4];
    SquareQuad(E2 % 8, E2 / 8, quad);
    POINT inside = {quad[0].x + 4, quad[0].y - 3};
    auto Pixel = [&] {
        HDC dc = GetDC(window);
        COLORREF colour = GetPixel(dc, inside.x, inside.y);
        ReleaseDC(window, dc);
        return colour;
    };
    ASSERT_TRUE(PumpMessages());
    COLORREF plain = Pixel();
    ClickSquare(window, E2);
    ASSERT_EQ(selectedSquare, E2);
    COLORREF inverted = Pixel();
    EXPECT_EQ(inverted, plain ^ 0xFFFFFF);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(Pixel(), inverted) << "the highlight was painted over";
    ClickAt(window, 470, 150);
    EXPECT_EQ(Pixel(), plain);
}

// The statistics window opens beside the board, not on it, and where the
// user last left it.
TEST_F(FlowTest, TheStatisticsWindowOpensBesideTheBoardOrWhereItWasLeft) {
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    RECT main, stats, overlap;
    GetWindowRect(window, &main);
    GetWindowRect(statsWindow, &stats);
    EXPECT_FALSE(IntersectRect(&overlap, &main, &stats)) << "it covers the main window";
    SetWindowPos(statsWindow, nullptr, 20, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Command(IDM_SEARCH_STATS);
    ASSERT_EQ(statsWindow, nullptr);
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    GetWindowRect(statsWindow, &stats);
    EXPECT_EQ(stats.left, 20);
    EXPECT_EQ(stats.top, 500);
    Command(IDM_SEARCH_STATS);
}

// "&Setup Board" then "&Cancel" (or Escape), after moving and removing
// pieces and a refused "&Done": the game exactly as it was.
TEST_F(FlowTest, CancellingTheSetUpRestoresTheGameExactly) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        NewGame();
        Play(E2, E4);
        ASSERT_EQ(gamePosition.movesPlayed, 2);
        clockLeft[WHITE] = 123;
        movesLeft[BLACK] = 17;
        int pieces[64], colours[64], counts[64];
        for (int s = 0; s < 64; s++) {
            pieces[s] = gamePosition.squarePiece[s];
            colours[s] = gamePosition.squareColor[s];
            counts[s] = gamePosition.squareMoveCount[s];
        }
        std::vector<GameEntry> list(gamePosition.gameList + 1, gamePosition.gameList + 1 + gamePosition.movesPlayed);
        std::string moveText = Text(1003);
        HMENU mainMenu = GetMenu(window);

        Command(IDM_SETUP);
        ClickSquare(window, E1);  // the white king taken off
        ClickSquare(window, E1);
        ClickSquare(window, 52);  // e7 onto e4
        ClickSquare(window, E4);
        ASSERT_TRUE(PumpMessages());
        {
            DialogAnswerer refusal;
            Command(IDM_DONE);
            ASSERT_EQ(refusal.seen.size(), 1u);
        }
        ASSERT_EQ(setupMode, 1) << "the set-up goes on after a refusal";
        if (escape)
            SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            SendMessageA(window, WM_COMMAND, IDM_CANCEL_SETUP, 0);
        ASSERT_TRUE(PumpMessages());

        EXPECT_EQ(setupMode, 0);
        EXPECT_EQ(GetMenu(window), mainMenu);
        for (int s = 0; s < 64; s++) {
            EXPECT_EQ(gamePosition.squarePiece[s], pieces[s]) << s;
            EXPECT_EQ(gamePosition.squareColor[s], colours[s]) << s;
            EXPECT_EQ(gamePosition.squareMoveCount[s], counts[s]) << s;
            EXPECT_EQ(displayPieces[s], pieces[s]) << s;
        }
        ASSERT_EQ(gamePosition.movesPlayed, 2);
        for (int i = 0; i < gamePosition.movesPlayed; i++)
            EXPECT_EQ(std::memcmp(&list[i], &gamePosition.gameList[i + 1], sizeof list[i]), 0);
        EXPECT_EQ(clockLeft[WHITE], 123);
        EXPECT_EQ(movesLeft[BLACK], 17);
        EXPECT_EQ(options.computerColor, BLACK);
        EXPECT_TRUE(PositionIsConsistent(gamePosition));
        EXPECT_EQ(userTurn, 1);
        EXPECT_EQ(Text(1001), "It is White's turn");
        EXPECT_EQ(Text(1003), moveText);
        // And the game goes on.
        Play(11, 27);  // d2-d4
        EXPECT_EQ(gamePosition.movesPlayed, 4);
    }
}

// A right click while setting up changes what stands on the square: a king
// removed by mistake can be put back.
TEST_F(FlowTest, ARightClickCyclesThePieceOfASquareWhileSettingUp) {
    Command(IDM_SETUP);
    const int square = 35;  // d5, empty
    POINT centre = SquareCentre(square);
    const struct {
        int piece, colour;
    } cycle[] = {{KING, WHITE},   {QUEEN, WHITE}, {ROOK, WHITE},      {BISHOP, WHITE}, {KNIGHT, WHITE},
                 {PAWN, WHITE},   {KING, BLACK},  {QUEEN, BLACK},     {ROOK, BLACK},   {BISHOP, BLACK},
                 {KNIGHT, BLACK}, {PAWN, BLACK},  {NO_PIECE, NEUTRAL}};
    for (const auto& next : cycle) {
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(gamePosition.squarePiece[square], next.piece);
        EXPECT_EQ(gamePosition.squareColor[square], next.colour);
        EXPECT_EQ(displayPieces[square], next.piece) << "shown at once";
    }
    // The white king taken off, "&Done" refused, the king put back.
    ClickSquare(window, E1);
    ClickSquare(window, E1);
    ASSERT_TRUE(PumpMessages());
    {
        DialogAnswerer refusal;
        Command(IDM_DONE);
        EXPECT_EQ(refusal.seen.size(), 1u);
    }
    centre = SquareCentre(E1);
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
    DialogAnswerer none;
    Command(IDM_DONE);
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(setupMode, 0);
    EXPECT_EQ(userTurn, 1);
    // Outside the set-up a right click changes nothing.
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(gamePosition.squarePiece[E1], KING);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

// A dialog that cannot be made is no OK: nothing is set.
TEST_F(FlowTest, DialogsThatCannotBeMadeChangeNothing) {
    // A window of a module without this program's dialogs.
    HWND stranger = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA("kernel32.dll"), nullptr);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(AskTimeLimits(stranger), 0);
    EXPECT_EQ(ChooseColour(stranger, IDM_BACKGROUND_COLOR), 0);
    DestroyWindow(stranger);
}
