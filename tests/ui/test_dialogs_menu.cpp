// Check marks and greying of the menu, set as each popup opens.
#include "dialog_driver.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "engine/search/book.h"
#include "ui/resource.h"

namespace {

// The marks and the greying are brought up to date when a popup opens, not when an option changes.
// A test therefore sets its options, opens the popup concerned, and only then asks Greyed or
// Checked; without the opening it would read the state left by the last one.
class MenuStateTest : public DialogTest {
  protected:
    HMENU Popup(int position) { return GetSubMenu(GetMenu(window), position); }

    // Opens a popup as the menu does: WM_INITMENUPOPUP with its position.
    void OpenPopup(int position) { OpenPopup(Popup(position), position); }
    // Takes the popup and the message's lParam apart, so that a test can pair a popup with a
    // position that is not its own. The low word is the position, and a 1 in the high word means
    // the system menu.
    void OpenPopup(HMENU popup, LPARAM info) {
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), info);
    }

    // Looks the command up through the whole menu bar, submenus included. For a command that does
    // not exist GetMenuState gives -1, with every bit set, so a wrong id reads as greyed and, in
    // Checked, as marked. The result is 0 or 1 so that it compares with the numbers in a table.
    int Greyed(int command) { return (GetMenuState(GetMenu(window), command, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    int Checked(int command) { return (GetMenuState(GetMenu(window), command, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    // The popups that have rules; those for files and colors are left out because opening them
    // changes nothing.
    void OpenAll() {
        for (int position : {MENU_POS_EDIT, MENU_POS_OPTIONS, MENU_POS_SKILL, MENU_POS_SIDE}) OpenPopup(position);
    }
};

}  // namespace

TEST_F(MenuStateTest, AtStart) {
    OpenAll();
    EXPECT_TRUE(Greyed(IDM_UNDO));
    EXPECT_TRUE(Greyed(IDM_REMOVE));
    EXPECT_TRUE(Greyed(IDM_REVIEW));
    EXPECT_TRUE(Checked(IDM_HASH));
    EXPECT_TRUE(Checked(IDM_COORDINATES));
    EXPECT_TRUE(Checked(IDM_TONE));
    // The mark tells whether a book is loaded, so this holds with and without one.
    EXPECT_EQ(Checked(IDM_BOOK), bookLines != nullptr);
    EXPECT_FALSE(Checked(IDM_BOTH));
    EXPECT_FALSE(Checked(IDM_SEARCH_STATS));
    EXPECT_FALSE(Checked(IDM_RANDOM));
    // easyMode starts at 1, and the mark shows while it is 0.
    EXPECT_EQ(options.easyMode, 1);
    EXPECT_FALSE(Checked(IDM_EASY));
    EXPECT_FALSE(Checked(IDM_REVERSE));
    // The mark names the computer's side, which is Black at the start.
    EXPECT_TRUE(Checked(IDM_BLACK));
    EXPECT_FALSE(Checked(IDM_WHITE));
}

TEST_F(MenuStateTest, EditItemsFollowTheMovesPlayed) {
    const struct {
        int moves;
        int reviewGreyed, undoGreyed, removeGreyed;
    } cases[] = {{0, 1, 1, 1}, {1, 0, 0, 1}, {2, 0, 0, 0}, {3, 0, 0, 0}};
    PlayMoves({"e2e4", "e7e5", "g1f3"});
    for (const auto& c : cases) {
        // Only the count is lowered; the three moves stay on the board. That is enough, as the
        // greying goes by the count, and it is put back to 3 at the end to match the board again.
        gamePosition.movesPlayed = c.moves;
        OpenPopup(MENU_POS_EDIT);
        EXPECT_EQ(Greyed(IDM_REVIEW), c.reviewGreyed) << c.moves;
        EXPECT_EQ(Greyed(IDM_UNDO), c.undoGreyed) << c.moves;
        EXPECT_EQ(Greyed(IDM_REMOVE), c.removeGreyed) << c.moves;
        EXPECT_FALSE(Greyed(IDM_FORCE));
    }
    gamePosition.movesPlayed = 3;
}

// "&Redo" offers itself only after a take-back, until another move is made.
TEST_F(MenuStateTest, RedoFollowsTheTakeBacks) {
    // One ply keeps the computer's replies quick.
    gameSettings.maxSearchDepth = 1;
    // Opens the popup on each call, because the greying is worked out at that moment.
    auto redoGreyed = [&] {
        OpenPopup(MENU_POS_EDIT);
        return Greyed(IDM_REDO);
    };
    EXPECT_TRUE(redoGreyed());
    OpenPopup(MENU_POS_EDIT);
    EXPECT_TRUE(Greyed(IDM_TAKE_BACK));
    // Clicks e2 and then e4; the pump lets the computer answer, which makes two moves.
    ClickSquare(window, 12);
    ClickSquare(window, 28);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    OpenPopup(MENU_POS_EDIT);
    EXPECT_FALSE(Greyed(IDM_TAKE_BACK));
    EXPECT_TRUE(redoGreyed());
    Command(IDM_TAKE_BACK);
    EXPECT_FALSE(redoGreyed());
    // The take-back removed the reply and e4 together, so White can now play d2 to d4 as a first
    // move. This new move must drop the one that Redo would have brought back.
    ClickSquare(window, 11);
    ClickSquare(window, 27);
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(redoGreyed()) << "d4 in place of e4";
}

TEST_F(MenuStateTest, MarksFollowTheOptions) {
    // Turns around the marks that AtStart finds for these options. Easy works the other way from
    // the rest: it is marked while easyMode is 0.
    gameTable.hashOn = options.coordinatesOn = options.toneOn = 0;
    gameSearch.eval.randomMargin = 6;
    options.easyMode = 0;
    options.reverseBoard = 1;
    options.computerColor = WHITE;
    options.opponentColor = BLACK;
    OpenAll();
    EXPECT_FALSE(Checked(IDM_HASH));
    EXPECT_FALSE(Checked(IDM_COORDINATES));
    EXPECT_FALSE(Checked(IDM_TONE));
    EXPECT_TRUE(Checked(IDM_RANDOM));
    EXPECT_TRUE(Checked(IDM_EASY));
    EXPECT_TRUE(Checked(IDM_REVERSE));
    EXPECT_TRUE(Checked(IDM_WHITE));
    EXPECT_FALSE(Checked(IDM_BLACK));
}

TEST_F(MenuStateTest, BothTurnsEasyOnSoItsMarkGoes) {
    options.easyMode = 0;
    OpenPopup(MENU_POS_SKILL);
    EXPECT_TRUE(Checked(IDM_EASY));
    Command(IDM_BOTH);
    EXPECT_EQ(options.easyMode, 1);
    EXPECT_EQ(options.bothSides, 1);
    OpenPopup(MENU_POS_OPTIONS);
    // Opening a menu on the user's turn hands the user's side back.
    EXPECT_EQ(options.bothSides, 0);
    // The popup opened before this one cleared bothSides but left easyMode at 1, so the mark stays
    // away.
    OpenPopup(MENU_POS_SKILL);
    EXPECT_FALSE(Checked(IDM_EASY));
}

// The system menu (1 in the high word) and the popups without rules get no
// change, even with a popup whose items the rules would touch.
TEST_F(MenuStateTest, SystemMenuAndOtherPopupsChangeNothing) {
    HMENU edit = Popup(MENU_POS_EDIT);
    HMENU skill = Popup(MENU_POS_SKILL);
    // Both states are the opposite of what the rules would set here: with no moves played Undo
    // would be greyed, and with easyMode at 1 Easy would be unmarked. If they last, no rule has
    // run.
    EnableMenuItem(edit, IDM_UNDO, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(skill, IDM_EASY, MF_BYCOMMAND | MF_CHECKED);
    for (LPARAM info : {MAKELPARAM(MENU_POS_EDIT, 1), MAKELPARAM(MENU_POS_SKILL, 1), LPARAM(MENU_POS_FILE),
                        LPARAM(MENU_POS_COLORS), LPARAM(7)}) {
        // Each lParam goes out with both popups, so a rule chosen by the position alone, without
        // regard to the high word, would show up.
        OpenPopup(edit, info);
        OpenPopup(skill, info);
        EXPECT_FALSE(Greyed(IDM_UNDO)) << info;
        EXPECT_TRUE(Checked(IDM_EASY)) << info;
    }
    HMENU system = GetSystemMenu(window, FALSE);
    std::vector<UINT> before;
    // The states are compared by position, since separators have no command id of their own to ask
    // for.
    for (int i = 0; i < GetMenuItemCount(system); ++i) before.push_back(GetMenuState(system, i, MF_BYPOSITION));
    OpenPopup(system, MAKELPARAM(0, 1));
    for (int i = 0; i < GetMenuItemCount(system); ++i)
        EXPECT_EQ(GetMenuState(system, i, MF_BYPOSITION), before[i]) << i;
}
