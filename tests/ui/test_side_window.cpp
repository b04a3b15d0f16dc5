// The user's side at the bottom: the board turns when the user's colour
// changes, unless "Auto &Reverse" is off; the option lives in chess.ini.
#include <windows.h>

#include <string>

#include "dialog_driver.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "game/savefile.h"
#include "ui/board_geometry.h"
#include "ui/play_preferences.h"
#include "ui/resource.h"

namespace {

constexpr int E2 = 12, G2 = 14, E4 = 28;

class SideTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
        PumpMessages();
    }
    void TearDown() override {
        DialogTest::TearDown();
        autoReverse = 1;
    }
};

class SideFileTest : public DialogTest {
  protected:
    bool OpenWindowAtStart() override { return false; }
    void TearDown() override {
        DialogTest::TearDown();
        autoReverse = 1;
    }
};

// The colour on the screen just inside a screen square's lower left corner,
// beside any piece on it.
COLORREF BesideThePiece(HWND window, int screenSquare) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
    const POINT corner = CornerPoint(screenSquare % 8, screenSquare / 8);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, corner.x + 4, corner.y - 2);
    ReleaseDC(window, dc);
    return colour;
}

int AutoReverseChecked(HWND window) {
    HMENU options = GetSubMenu(GetMenu(window), MENU_POS_OPTIONS);
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(options), MENU_POS_OPTIONS);
    return (GetMenuState(options, IDM_AUTO_REVERSE, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

}  // namespace

TEST_F(SideTest, SideCommandsTurnTheBoardToTheUsersSide) {
    EXPECT_TRUE(AutoReverseChecked(window));
    const struct {
        int command;
        int reversed;
    } steps[] = {{IDM_SWITCH, 1}, {IDM_SWITCH, 0}, {IDM_WHITE, 1}, {IDM_BLACK, 0}, {IDM_FORCE, 1}};
    for (const auto& step : steps) {
        Command(step.command);
        PumpMessages();
        EXPECT_EQ(options.reverseBoard, step.reversed) << step.command;
        EXPECT_EQ(options.reverseBoard, options.opponentColor == BLACK);
    }
    // "&Reverse" still turns it either way.
    Command(IDM_REVERSE);
    EXPECT_EQ(options.reverseBoard, 0);
    Command(IDM_REVERSE);
    EXPECT_EQ(options.reverseBoard, 1);
}

TEST_F(SideTest, ReverseDropsTheFirstClickOfAMove) {
    ClickSquare(window, E2);
    PumpMessages();
    ASSERT_NE(BesideThePiece(window, E2), BesideThePiece(window, G2)) << "e2 is marked";
    Command(IDM_REVERSE);
    EXPECT_EQ(BesideThePiece(window, E2), BesideThePiece(window, G2)) << "no mark left where e2 was";
    // Turned, e2 and e4 lie at the other end of the screen: two new clicks.
    ClickSquare(window, 63 - E2);
    ClickSquare(window, 63 - E4);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.squarePiece[E4], PAWN);
}

TEST_F(SideTest, AnUndoThatSwapsSidesAndALoadedGameTurnTheBoard) {
    ClickSquare(window, 12);
    ClickSquare(window, 28);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    Command(IDM_UNDO);
    PumpMessages();
    ASSERT_EQ(options.opponentColor, BLACK) << "one move back the user plays Black";
    EXPECT_EQ(options.reverseBoard, 1);
    const std::string path = folder + "\\black.chs";
    SaveGameFile(gamePosition, window, path.c_str());
    Command(IDM_NEW);
    PumpMessages();
    EXPECT_EQ(options.reverseBoard, 0);
    LoadGameFile(gamePosition, window, path.c_str());
    PumpMessages();
    EXPECT_EQ(options.opponentColor, BLACK);
    EXPECT_EQ(options.reverseBoard, 1) << "a loaded game where the user plays Black";
}

TEST_F(SideTest, WithAutoReverseOffTheBoardStaysAsItIs) {
    Command(IDM_AUTO_REVERSE);
    EXPECT_EQ(autoReverse, 0);
    EXPECT_FALSE(AutoReverseChecked(window));
    Command(IDM_SWITCH);
    PumpMessages();
    EXPECT_EQ(options.opponentColor, BLACK);
    EXPECT_EQ(options.reverseBoard, 0);
    // Switched on again, it turns the board for the side the user plays now.
    Command(IDM_AUTO_REVERSE);
    EXPECT_EQ(options.reverseBoard, 1);
}

TEST_F(SideFileTest, AutoReverseIsKeptInThePlaySection) {
    OpenWindow();
    Command(IDM_AUTO_REVERSE);
    CloseWindow();
    EXPECT_NE(ReadIniText().find("[Play]\r\nAutoReverse=0"), std::string::npos) << ReadIniText();
    autoReverse = 1;
    OpenWindow();
    EXPECT_EQ(autoReverse, 0);
    CloseWindow();
    // A hand-edited value other than 0 keeps the default, on.
    for (const char* text : {"1", "yes", "", "00x"}) {
        WriteIni((std::string("[Play]\r\nAutoReverse=") + text + "\r\n").c_str());
        autoReverse = 0;
        LoadPlayPreferences();
        EXPECT_EQ(autoReverse, 1) << '"' << text << '"';
    }
}
