// Skill "&Level ...": the levels offered, what choosing one sets, the status
// line, the computer's play at a level, and the [Play] values of chess.ini.
#include "dialog_driver.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/selective.h"
#include "engine/search/level.h"
#include "engine/search/strength.h"
#include "game/play_settings.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Squares count along the ranks from a1 = 0, so e2 is 1 * 8 + 4 = 12 and e4 is 3 * 8 + 4 = 28.
constexpr int E2 = 12, E4 = 28;

std::vector<std::string> PlaySection() {
    char text[1024] = "";
    GetPrivateProfileSectionA("Play", text, sizeof text, IniPath().c_str());
    std::vector<std::string> lines;
    // The step runs after push_back, so lines.back() is the line just read: "Level=1000" has 10
    // characters, and 11 leads past its zero to the next string.
    for (const char* line = text; *line; line += lines.back().size() + 1) lines.push_back(line);
    return lines;
}

// Drives the level dialog through the window's menu and checks the result in the engine's globals
// and the status line. Those globals belong to the process and not to the window, so what a test
// changes here has to be put back in TearDown.
class LevelTest : public DialogTest {
  protected:
    void TearDown() override {
        DialogTest::TearDown();
        // The level outlives a window; the next test starts at full strength.
        SetLevel(FULL_STRENGTH);
        // The file tests toggle the coordinates and type or load thread counts; left as they are,
        // both would carry over into the next test's expectations.
        options.coordinatesOn = 1;
        masterThreads = DefaultMasterThreads();
    }
    // Chooses the level of a button with OK; returns the button marked as the dialog opened.
    int ChooseLevelButton(int button, int pressed = IDOK) {
        int marked = 0;
        // The answer has to be queued before Command, which returns only when the dialog has
        // closed. That is also why the lambda may hold marked by reference, and why marked is
        // ready to return afterwards.
        QueueAnswer([&](HWND dialog) {
            // The marks are read before a button is pressed, since pressing moves the mark. A
            // result of 0 means that no level was marked.
            for (int id = IDC_LEVEL_FIRST; id <= IDC_LEVEL_LAST; id++)
                if (IsChecked(dialog, id)) marked = id;
            PressButton(dialog, button);
            PressButton(dialog, pressed);
        });
        Command(IDM_LEVEL);
        return marked;
    }
};

// Opens no window by itself, so a test can set globals or write chess.ini before the first
// OpenWindow reads it. A pair of OpenWindow and CloseWindow then stands for one run of the
// program.
class LevelFileTest : public LevelTest {
  protected:
    bool OpenWindowAtStart() override { return false; }
};

}  // namespace

TEST_F(LevelTest, OffersEachLevelWithItsSentence) {
    std::string caption;
    std::vector<std::string> texts;
    QueueAnswer([&](HWND dialog) {
        caption = CaptionOf(dialog);
        for (int id = IDC_LEVEL_FIRST; id <= IDC_LEVEL_LAST; id++) texts.push_back(WindowText(dialog, id));
        PressButton(dialog, IDCANCEL);
    });
    Command(IDM_LEVEL);
    EXPECT_EQ(caption, "Playing Level");
    const std::vector<std::string> expected = {
        "800 - Beginner: knows the moves, often leaves a piece en prise",
        "1000 - Novice: sees simple threats, misses most tactics",
        "1200 - Casual player: plays sensibly, blunders now and then",
        "1400 - Improving player: rarely hangs a piece",
        "1600 - Club player: solid, sees short tactics",
        "1800 - Strong club player: few mistakes",
        "2000 - Expert: punishes loose play",
        "2200 - Candidate master: deep and accurate",
        "Full - Full strength: everything the engine has",
        "Master - Master strength: a selective search that sees far deeper",
    };
    // Comparing whole lists also catches a button added or dropped. The order fixes the ids used
    // by the tests below: IDC_LEVEL_FIRST + 3 is 1400, + 8 is Full, and IDC_LEVEL_LAST, the tenth,
    // is Master.
    EXPECT_EQ(texts, expected);
}

TEST_F(LevelTest, ChoosingALevelSetsTheSkillOptionsAndTheStatusLine) {
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: Full");
    // The order of the rows matters, as each starts from the level of the row before. Going from
    // Master to 1800 must switch the selective search off again, and going from Master to Full
    // must do so although both have the rating FULL_STRENGTH. The levels 2000 and 2200 combine
    // easy mode with the selective search.
    const struct {
        int button;
        int rating;
        const char* status;
        int easy;
        int selective;
    } cases[] = {
        {IDC_LEVEL_FIRST, 800, "Level: 800", 1, 0},
        {IDC_LEVEL_FIRST + 3, 1400, "Level: 1400", 1, 0},
        {IDC_LEVEL_LAST, FULL_STRENGTH, "Level: Master", 0, 1},
        {IDC_LEVEL_FIRST + 5, 1800, "Level: 1800", 1, 0},
        {IDC_LEVEL_FIRST + 6, 2000, "Level: 2000", 1, 1},
        {IDC_LEVEL_FIRST + 7, 2200, "Level: 2200", 1, 1},
        {IDC_LEVEL_LAST, FULL_STRENGTH, "Level: Master", 0, 1},
        {IDC_LEVEL_FIRST + 8, FULL_STRENGTH, "Level: Full", 0, 0},
    };
    int marked = IDC_LEVEL_FIRST + 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Values that differ from what a level sets, so that the 29 and the 0 checked below can
        // only come from pressing OK.
        gameSettings.maxSearchDepth = 3;
        gameSearch.eval.randomMargin = 6;
        options.easyMode = 0;
        // The dialog opens on the level in force.
        EXPECT_EQ(ChooseLevelButton(c.button), marked);
        marked = c.button;
        EXPECT_EQ(strengthRating, c.rating);
        EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), c.status);
        EXPECT_EQ(gameSettings.maxSearchDepth, 29);
        EXPECT_EQ(gameSearch.eval.randomMargin, 0);
        EXPECT_EQ(options.easyMode, c.easy);
        // Full and Master give the same rating, so this value, next to the status text, is what
        // tells them apart.
        EXPECT_EQ(SelectiveSearchRuns(), c.selective);
    }
}

TEST_F(LevelTest, CancelKeepsTheLevelAndTheOptions) {
    ChooseLevelButton(IDC_LEVEL_FIRST + 2);
    // OK on a level would set the depth to 29; a 5 that survives shows that Cancel applied
    // nothing, not even for the button pressed before it.
    gameSettings.maxSearchDepth = 5;
    ChooseLevelButton(IDC_LEVEL_FIRST, IDCANCEL);
    EXPECT_EQ(strengthRating, 1200);
    EXPECT_EQ(gameSettings.maxSearchDepth, 5);
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: 1200");
}

// The window's own search keeps to the level: the weakest one answers 1. e4
// with a search of a few hundred nodes instead of the seconds of a full one.
TEST_F(LevelTest, TheComputerPlaysAtTheLevelChosen) {
    Command(IDM_BOOK);
    ChooseLevelButton(IDC_LEVEL_FIRST);
    // The move travels as from * 256 + to, here 12 * 256 + 28 = 3100. It is posted, not sent, so
    // it is handled once PumpMessages runs, together with the computer's reply.
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpMessages());
    // Entry 2 of the game list is the reply only if two moves were made, so the test stops here
    // otherwise.
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_LE(gamePosition.gameList[2].depth, 1);
    EXPECT_LT(gamePosition.gameList[2].nodes, 2000);
}

TEST_F(LevelFileTest, TheLevelAndThePlayOptionsAreKeptFromOneRunToTheNext) {
    OpenWindow();
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: Full");
    ChooseLevelButton(IDC_LEVEL_FIRST + 1);
    Command(IDM_COORDINATES);
    options.tcMoves = 40;
    options.tcSeconds = 900;
    masterThreads = 5;
    CloseWindow();
    // Checks the order and the full set of lines as well as the values. TimeControl holds moves
    // and seconds, so 40 moves in 900 seconds is "40/900".
    EXPECT_EQ(PlaySection(), (std::vector<std::string>{"AutoReverse=1", "Level=1000", "Threads=5", "Coordinates=0",
                                                       "TimeControl=40/900", "LoseOnTime=1"}));
    // The globals survive CloseWindow. Without other values here, the checks after the second
    // OpenWindow would pass even if chess.ini were not read.
    SetStrengthRating(FULL_STRENGTH);
    options.coordinatesOn = 1;
    options.tcMoves = 60;
    options.tcSeconds = 300;
    OpenWindow();
    EXPECT_EQ(strengthRating, 1000);
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: 1000");
    EXPECT_EQ(options.coordinatesOn, 0);
    EXPECT_EQ(options.tcOn, 1);
    // Loading a time control also sets the clocks: 900 seconds arrive as 15 * 60.
    EXPECT_EQ(movesLeft[WHITE], 40);
    EXPECT_EQ(clockLeft[WHITE], 15 * 60);
}

TEST_F(LevelFileTest, TheLevelsAboveTheClassicOnesAreKeptFromOneRunToTheNext) {
    // The buttons for 2000 and 2200. Their line in the file holds just the rating, so the
    // selective search has to be derived from it again on loading.
    for (const int button : {IDC_LEVEL_FIRST + 6, IDC_LEVEL_FIRST + 7}) {
        OpenWindow();
        ChooseLevelButton(button);
        const int rating = strengthRating;
        CloseWindow();
        EXPECT_EQ(PlaySection()[1], "Level=" + std::to_string(rating));
        SetLevel(FULL_STRENGTH);
        OpenWindow();
        EXPECT_EQ(strengthRating, rating);
        EXPECT_EQ(SelectiveSearchRuns(), 1);
        CloseWindow();
    }
}

// The cores of Master: the number in force shown, a typed one taken with OK
// and kept in chess.ini, anything else refused with a box and the old number back.
TEST_F(LevelFileTest, TheCoresOfMasterAreTypedAndKept) {
    masterThreads = 3;
    OpenWindow();
    std::string shown;
    QueueAnswer([&](HWND dialog) {
        shown = WindowText(dialog, IDC_LEVEL_THREADS);
        SetDlgItemTextA(dialog, IDC_LEVEL_THREADS, "2");
        PressButton(dialog, IDC_LEVEL_LAST);
        PressButton(dialog, IDOK);
    });
    Command(IDM_LEVEL);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(masterThreads, 2);
    // One below the range, no number, one above the range, and a number too large for 32 bits.
    for (const char* typed : {"0", "", "65", "99999999999"}) {
        SCOPED_TRACE(typed);
        int stayed = 0;
        std::string box;
        std::string after;
        // Two answers are queued in the order the windows appear. The message box opens while this
        // one is still inside its press of OK; the second answer closes it, and then this one goes
        // on and finds the dialog still open.
        QueueAnswer([&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_LEVEL_THREADS, typed);
            // Picks the 800 level on purpose: a bad number of cores is refused even when Master is
            // not the level chosen, and the level in force stays Master.
            PressButton(dialog, IDC_LEVEL_FIRST);
            PressButton(dialog, IDOK);
            stayed = StillOpen(dialog);
            after = WindowText(dialog, IDC_LEVEL_THREADS);
            PressButton(dialog, IDCANCEL);
        });
        QueueAnswer([&](HWND message) {
            box = MessageBoxText(message);
            PressButton(message, IDOK);
        });
        Command(IDM_LEVEL);
        EXPECT_EQ(stayed, 1);
        EXPECT_EQ(box, "Type the number of cores for Master (1 to 64).");
        EXPECT_EQ(after, "2");
        EXPECT_EQ(masterThreads, 2);
        EXPECT_EQ(CurrentLevel(), MASTER_LEVEL);
    }
    CloseWindow();
    EXPECT_EQ(PlaySection()[2], "Threads=2");
    masterThreads = 7;
    OpenWindow();
    EXPECT_EQ(masterThreads, 2);
}

TEST_F(LevelFileTest, MasterIsKeptFromOneRunToTheNext) {
    OpenWindow();
    ChooseLevelButton(IDC_LEVEL_LAST);
    CloseWindow();
    // Master is stored by name, since its rating is the same as that of Full.
    EXPECT_EQ(PlaySection()[1], "Level=Master");
    SetLevel(FULL_STRENGTH);
    OpenWindow();
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: Master");
    EXPECT_EQ(SelectiveSearchRuns(), 1);
}

// A hand-edited value that is not one the program writes is left out.
TEST_F(LevelFileTest, BadValuesGiveTheDefaults) {
    // The time control in force before the window opens; the bad time values in the section must
    // leave it as it is.
    options.tcMoves = 60;
    options.tcSeconds = 300;
    WriteIni("[Play]\r\nLevel=strong\r\nCoordinates=maybe\r\nTimeMoves=0\r\nTimeMinutes=-5\r\n");
    OpenWindow();
    EXPECT_EQ(strengthRating, FULL_STRENGTH);
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: Full");
    EXPECT_EQ(options.coordinatesOn, 1);
    EXPECT_EQ(options.tcMoves, 60);
    EXPECT_EQ(options.tcSeconds, 300);
}
