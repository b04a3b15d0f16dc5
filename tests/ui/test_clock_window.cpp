// Playing a game out in the window: the clocks with tenths, the flag and
// "&Lose on Time", a dialog that eats nobody's time, the missing book's
// warning over the game's own clocks, "&Resign", "Offer &Draw", and the
// sounds.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/level.h"
#include "engine/search/state.h"
#include "engine/search/strength.h"
#include "game/game_clock.h"
#include "game/time_control.h"
#include "game/verdict.h"
#include "ui/clock_view.h"
#include "ui/resource.h"
#include "ui/shell.h"
#include "ui/sounds.h"
#include "ui/turn_state.h"
#include "ui/window_state.h"
#include "window_test_support.h"

namespace {

constexpr int E2 = 12, E3 = 20, E4 = 28, D2 = 11, D3 = 19, D1 = 3;
constexpr int USER_CLOCK = 1011, COMPUTER_CLOCK = 1010, TURN_LINE = 1001;

class ClockWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        ASSERT_EQ(bookLines, nullptr);
        gameSettings.maxSearchDepth = 2;
        Use(TimeControl{0, 20, 0});
    }
    // Put back before the window goes, which keeps them in chess.ini for the
    // next window.
    void TearDown() override {
        loseOnTime = 1;
        ClearVerdict();
        SetTimeControl(TimeControl{60, 300, 0});
        options.tcOn = 1;
        ResetTimeControl();
        MainWindowTest::TearDown();
    }
    void Use(const TimeControl& control) {
        SetTimeControl(control);
        options.tcOn = TimeControlRuns();
        ResetTimeControl();
        RestartGameClock();
    }
    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        ASSERT_TRUE(PumpMessages());
    }
    // The user's move by two clicks and the computer's answer.
    void Play(int from, int to) {
        const int before = gamePosition.movesPlayed;
        ClickSquare(window, from);
        ClickSquare(window, to);
        ASSERT_TRUE(PumpUntil([&] { return options.gameOver || gamePosition.movesPlayed >= before + 2; }));
        ASSERT_TRUE(PumpMessages());
    }
    std::string Text(int id) const { return WindowText(window, id); }
    // The game as Ctrl+Shift+C copies it, with "\n" line ends.
    std::string GamePgn() {
        Command(IDM_COPY_GAME);
        std::string text;
        for (char c : ClipboardText(window))
            if (c != '\r') text += c;
        return text;
    }
    static bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
};

// The opening book beside the program is taken away for the test, and the
// window started by the test itself, its warnings answered as they open.
class MissingBookTest : public DialogTest {
  protected:
    bool OpenWindowAtStart() override { return false; }
    void SetUp() override {
        DialogTest::SetUp();
        char programFolder[MAX_PATH];
        ProgramFolder(programFolder, sizeof programFolder);
        book = std::string(programFolder) + "verolt.book.txt";
        ASSERT_TRUE(MoveFileExA(book.c_str(), (book + ".away").c_str(), MOVEFILE_REPLACE_EXISTING));
    }
    void TearDown() override {
        CloseWindow();
        SetLevel(FULL_STRENGTH);
        MoveFileExA((book + ".away").c_str(), book.c_str(), MOVEFILE_REPLACE_EXISTING);
        DialogTest::TearDown();
    }
    void StartWindow() {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA registered;
        window = StartProgram(instance, GetClassInfoA(instance, "Chess", &registered) ? instance : nullptr, SW_SHOW);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PumpMessages());
    }
    std::string book;
};

TEST_F(ClockWindowTest, BelowTenSecondsTenthsShowAndAtZeroTheUserLosesOnTime) {
    Play(E2, E4);
    ASSERT_EQ(userTurn, 1);
    // The user's clock runs from the computer's answer: a busy machine may already show a second gone.
    const std::string full = Text(USER_CLOCK);
    EXPECT_TRUE(full == "0:20" || full == "0:19") << full;
    gameClock.leftMs[WHITE] = 9800;
    gameClock.turnStartMs = ClockNowMs();
    ASSERT_TRUE(PumpUntil([&] { return Text(USER_CLOCK).size() == 6; }, 2000)) << Text(USER_CLOCK);
    const std::string tenths = Text(USER_CLOCK);
    EXPECT_TRUE(tenths.compare(0, 5, "0:09.") == 0) << tenths;
    gameClock.leftMs[WHITE] = 300;
    ASSERT_TRUE(PumpUntil([] { return options.gameOver != 0; }, 3000));
    EXPECT_EQ(Text(TURN_LINE), "White lost on time");
    EXPECT_EQ(Text(USER_CLOCK), "0:00.0");
    EXPECT_EQ(userTurn, 0);
    const std::string pgn = GamePgn();
    EXPECT_TRUE(Has(pgn, "[Result \"0-1\"]\n[TimeControl \"20\"]\n[Termination \"time forfeit\"]\n")) << pgn;
    EXPECT_TRUE(Has(pgn, " 0-1\n")) << pgn;
    // A new game is a game again.
    Command(IDM_NEW);
    EXPECT_EQ(Text(TURN_LINE), "It is White's turn");
}

TEST_F(ClockWindowTest, WithoutLoseOnTimeTheClockStaysAtZeroAndPlayGoesOn) {
    Command(IDM_LOSE_ON_TIME);
    ASSERT_EQ(loseOnTime, 0);
    Play(E2, E4);
    gameClock.leftMs[WHITE] = 200;
    gameClock.turnStartMs = ClockNowMs();
    ASSERT_TRUE(PumpUntil([&] { return Text(USER_CLOCK) == "0:00.0"; }, 2000));
    PumpUntil([] { return false; }, 400);
    EXPECT_EQ(options.gameOver, 0);
    Play(D2, D3);
    EXPECT_EQ(gamePosition.movesPlayed, 4);
}

// White's flag falls with Black's bare king left: nobody could have mated it.
TEST_F(ClockWindowTest, AFlagAgainstABareKingIsADraw) {
    SetPosition(window, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    RestartGameClock();
    Play(E2, E3);
    ASSERT_EQ(options.gameOver, 0);
    gameClock.leftMs[WHITE] = 100;
    gameClock.turnStartMs = ClockNowMs();
    ASSERT_TRUE(PumpUntil([] { return options.gameOver != 0; }, 3000));
    EXPECT_EQ(Text(TURN_LINE), "Time up, Black cannot mate: draw");
    const std::string pgn = GamePgn();
    EXPECT_TRUE(Has(pgn, "[Result \"1/2-1/2\"]")) << pgn;
    EXPECT_TRUE(Has(pgn, "[Termination \"time forfeit\"]")) << pgn;
}

// The Level dialog stays open for a second and a half on the user's turn:
// the user's clock stands meanwhile.
TEST_F(ClockWindowTest, ADialogOnTheUsersTurnEatsNoTime) {
    Use(TimeControl{0, 300, 0});
    Play(E2, E4);
    ASSERT_EQ(userTurn, 1);
    // The clock has ticked on from the computer's move.
    ASSERT_TRUE(PumpUntil([&] { return Text(USER_CLOCK) == "4:59"; }, 2000)) << Text(USER_CLOCK);
    const int64_t before = ClockLeftMs(gameClock, gamePosition, WHITE, WHITE, ClockNowMs());
    DialogAnswerer answerer([](HWND dialog) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 1500) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
            Sleep(10);
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_LEVEL);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const int64_t after = ClockLeftMs(gameClock, gamePosition, WHITE, WHITE, ClockNowMs());
    EXPECT_GT(after, before - 500) << "the dialog's second and a half was the user's";
    EXPECT_EQ(Text(USER_CLOCK), "4:59") << "the clock shown stood as well";
}

// The warning opens over the game it warns of, at start-up and at a new
// game: the clocks full as chess.ini sets them and the level shown, not a
// clock at zero or the game before's.
TEST_F(MissingBookTest, ItsWarningOpensOverTheGamesOwnClocks) {
    WriteIni("[Play]\r\nLevel=Master\r\nTimeControl=60+1\r\n");
    std::vector<std::string> behind;
    DialogAnswerer answerer([&](HWND box) {
        behind.push_back(WindowText(mainWindow, COMPUTER_CLOCK) + " " + WindowText(mainWindow, USER_CLOCK) + " " +
                         WindowText(mainWindow, IDC_STATUS_LEVEL));
        DialogAnswerer::PressOk(box);
    });
    StartWindow();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Warning: Opening book not found");
    EXPECT_EQ(behind[0], "1:00 1:00 Level: Master") << "at start-up";
    EXPECT_EQ(WindowText(window, COMPUTER_CLOCK), "1:00");
    // A game whose clocks have run.
    gameSettings.maxSearchDepth = 2;
    ClickSquare(window, E2);
    ClickSquare(window, E4);
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2; }));
    ASSERT_TRUE(PumpMessages());
    gameClock.leftMs[WHITE] = 12300;
    gameClock.leftMs[BLACK] = 4500;
    ShowBothClocks();
    SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(behind[1], "1:00 1:00 Level: Master") << "at a new game";
}

TEST_F(ClockWindowTest, ResignGivesTheComputerTheGame) {
    Play(E2, E4);
    Command(IDM_RESIGN);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(Text(TURN_LINE), "White resigned");
    const std::string pgn = GamePgn();
    EXPECT_TRUE(Has(pgn, "[Result \"0-1\"]")) << pgn;
    EXPECT_FALSE(Has(pgn, "Termination")) << pgn;
    // An ended game is not resigned again, nor drawn.
    Command(IDM_OFFER_DRAW);
    EXPECT_EQ(Text(TURN_LINE), "White resigned");
    // Taking the move back reopens the game.
    Command(IDM_UNDO);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_TRUE(Has(GamePgn(), "[Result \"*\"]"));
}

// The game ends in the middle of the user's running turn: the clock keeps
// what was left then, not what was left when the turn began.
TEST_F(ClockWindowTest, ResignAndAnAgreedDrawStopTheClockWhereItStood) {
    const struct {
        const char* fen;
        int firstFrom, firstTo, secondFrom, secondTo, command;
    } endings[] = {
        {nullptr, E2, E4, D2, D3, IDM_RESIGN},
        // Black is a queen down: it takes the draw.
        {"4k3/p7/8/8/8/8/8/3QK3 w - - 0 1", D1, D2, D2, D3, IDM_OFFER_DRAW},
    };
    for (const auto& ending : endings) {
        Use(TimeControl{0, 300, 0});
        if (ending.fen) SetPosition(window, ending.fen);
        RestartGameClock();
        Play(ending.firstFrom, ending.firstTo);
        Play(ending.secondFrom, ending.secondTo);
        ASSERT_EQ(options.gameOver, 0);
        // Half a minute of the user's turn gone.
        gameClock.turnStartMs -= 30500;
        ASSERT_TRUE(PumpUntil([&] { return Text(USER_CLOCK).compare(0, 3, "4:2") == 0; }, 2000)) << Text(USER_CLOCK);
        const std::string before = Text(USER_CLOCK);
        Command(ending.command);
        ASSERT_EQ(options.gameOver, 1) << ending.command;
        EXPECT_EQ(Text(USER_CLOCK), before) << ending.command;
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(Text(USER_CLOCK), before) << "and stays there";
        Command(IDM_NEW);
    }
}

// A game read from a text keeps no clocks of the game before it: both start
// with the time control's whole time.
TEST_F(ClockWindowTest, APastedGameOrPositionStartsWithFullClocks) {
    for (const char* text : {"1. e4 e5 2. Nf3 Nc6", "4k3/p7/8/8/8/8/8/3QK3 w - - 0 1"}) {
        SCOPED_TRACE(text);
        Use(TimeControl{0, 300, 0});
        Play(E2, E4);
        // Half a minute of the user's second move gone.
        gameClock.turnStartMs -= 30500;
        Play(D2, D3);
        ASSERT_EQ(Text(USER_CLOCK).compare(0, 3, "4:2"), 0) << Text(USER_CLOCK);
        PutClipboardText(window, text);
        Command(IDM_PASTE);
        ASSERT_EQ(options.gameOver, 0);
        EXPECT_EQ(Text(USER_CLOCK), "5:00");
        EXPECT_EQ(Text(COMPUTER_CLOCK), "5:00");
        Command(IDM_NEW);
    }
}

TEST_F(ClockWindowTest, TheComputerDeclinesAnEarlyDrawAndTakesOneWhenBehind) {
    Play(E2, E4);
    Command(IDM_OFFER_DRAW);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(Text(TURN_LINE), "The computer declines the draw");
    // Black is a queen down: its own score says so.
    SetPosition(window, "4k3/p7/8/8/8/8/8/3QK3 w - - 0 1");
    RestartGameClock();
    Play(D1, D2);
    ASSERT_LT(gamePosition.gameList[gamePosition.movesPlayed].score, 0);
    Command(IDM_OFFER_DRAW);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(Text(TURN_LINE), "Draw agreed");
    EXPECT_TRUE(Has(GamePgn(), "[Result \"1/2-1/2\"]"));
}

// A hundred half-moves without a capture or a pawn move: the draw is
// claimed, whatever the computer thinks of the position.
TEST_F(ClockWindowTest, TheFiftyMoveRuleIsClaimedOnTheUsersRequest) {
    SetPosition(window, "4k3/8/8/8/8/8/8/3QK3 w - - 99 80");
    DialogAnswerer drawBox;
    Play(D1, D2);
    ASSERT_EQ(options.gameOver, 0);
    Command(IDM_OFFER_DRAW);
    EXPECT_EQ(options.gameOver, 1);
    EXPECT_EQ(Text(TURN_LINE), "Draw by fifty moves");
    EXPECT_TRUE(Has(GamePgn(), "[Result \"1/2-1/2\"]"));
}

// Each sound is a resource of the program and plays from it; Tone off plays
// none.
TEST_F(ClockWindowTest, EverySoundLoadsAndPlaysAndToneOffIsSilent) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    for (int id : {IDW_MOVE, IDW_CAPTURE, IDW_CHECK, IDW_CASTLING, IDW_END, IDW_LOW_TIME}) {
        HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), "WAVE");
        ASSERT_NE(found, nullptr) << id;
        const char* data = static_cast<const char*>(LockResource(LoadResource(instance, found)));
        ASSERT_NE(data, nullptr) << id;
        EXPECT_EQ(std::string(data, 4), "RIFF") << id;
        EXPECT_EQ(std::string(data + 8, 4), "WAVE") << id;
        EXPECT_TRUE(PlaySoundA(MAKEINTRESOURCEA(id), instance, SND_RESOURCE | SND_SYNC | SND_NODEFAULT)) << id;
    }
    options.toneOn = 1;
    for (GameSound sound : {GameSound::MOVE, GameSound::CAPTURE, GameSound::CHECK, GameSound::CASTLING, GameSound::END,
                            GameSound::LOW_TIME})
        EXPECT_TRUE(PlayGameSound(sound)) << static_cast<int>(sound);
    options.toneOn = 0;
    for (GameSound sound : {GameSound::MOVE, GameSound::END}) EXPECT_FALSE(PlayGameSound(sound));
    PlaySoundA(nullptr, nullptr, 0);
}

}  // namespace
