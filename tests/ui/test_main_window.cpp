// The main window as the program starts it: size, status windows, menu bar,
// string table and message boxes.
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "resources/strings.h"
#include "ui/board_view.h"
#include "ui/move_list.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// Height of one text line: the character cell plus the external leading that the font asks for
// between lines. Measuring it at run time keeps the expected sizes below right for whatever font
// the window's device context has. GetTextMetricsA fills a local copy, so the values outlive the
// released context.
int CharHeight(HWND window) {
    HDC dc = GetDC(window);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// Takes the widest character, not the average one, because the status windows' widths below are
// counted in multiples of it.
int CharWidth(HWND window) {
    HDC dc = GetDC(window);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    return metrics.tmMaxCharWidth;
}

// Looks the item up by position, so it also works for popups, which have no command number to
// search for. The buffer starts empty, so an item without text yields "". Text beyond 63
// characters would be cut, so a longer menu text needs a larger buffer.
std::string MenuText(HMENU menu, int position) {
    char text[64] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

}  // namespace

// Adds nothing to MainWindowTest; it only gives these tests a group name of their own.
class StartedWindow : public MainWindowTest {};

TEST_F(StartedWindow, ClientAreaHoldsTheBoardAreaAndOneTextLine) {
    RECT client;
    // A client rectangle starts at 0, 0, so right and bottom can be read directly as width and
    // height.
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 498 + MOVE_LIST_WIDTH) << "the board area, its margin and the move list";
    EXPECT_EQ(client.bottom, 287 + CharHeight(window));
    char caption[16] = "";
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Chess");
    EXPECT_NE(GetClassLongPtrA(window, GCLP_HICON), 0u) << "the icon \"Chess\"";
}

TEST_F(StartedWindow, StatusWindowsSitWhereTheyBelongWithTheirFirstTexts) {
    const int cw = CharWidth(window), ch = CharHeight(window);
    // The clocks' column and the turn line reach the side panel, and no
    // window passes it.
    const int column = 498 - 390;
    // One status window: its control number, its place in the main window's client coordinates and
    // its first text. A null text means the text is not compared, whereas "" demands an empty
    // window.
    struct Place {
        int id, x, y, width;
        const char* text;
        LONG alignment;
    };
    // The side panel is stacked around y = 55 in steps of half text lines. With ch = 16 the tops
    // are 31 for "Computer:", 55 for 1010, 79 for "You:", 103 for 1011 and 135 for the level.
    // Window 1003 is ten characters wide unless that would pass x = 498: with cw = 14 it gets 123,
    // not 140.
    const Place places[] = {
        {1000, 0, 287, 10 * cw, "Computer is black", SS_CENTER},
        {1001, 10 * cw, 287, 498 - 10 * cw, "It is White's turn", SS_CENTER},
        {1003, 375, 10, std::min(10 * cw, 498 - 375), "", SS_LEFT},
        {1010, 390, 55, column, nullptr, SS_CENTER},
        {1011, 390, 55 + 3 * ch, column, nullptr, SS_CENTER},
        {1020, 390, 55 - (3 * ch) / 2, column, "Computer:", SS_CENTER},
        {1021, 390, 55 + (3 * ch) / 2, column, "You:", SS_CENTER},
        {2220, 390, 55 + 5 * ch, column, "Level: Full", SS_CENTER},
    };
    for (const Place& place : places) {
        HWND status = GetDlgItem(window, place.id);
        ASSERT_NE(status, nullptr) << place.id;
        RECT rect;
        GetWindowRect(status, &rect);
        // GetWindowRect answers in screen coordinates. The rectangle is converted as two points
        // into the main window's client area, where the table's numbers apply.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, place.x) << place.id;
        EXPECT_EQ(rect.top, place.y) << place.id;
        EXPECT_EQ(rect.right - rect.left, place.width) << place.id;
        EXPECT_EQ(rect.bottom - rect.top, ch) << place.id;
        // The alignment is a value in the low bits of the style, not a flag. SS_LEFT is 0, so the
        // type bits have to be masked out and compared as a whole.
        EXPECT_EQ(GetWindowLongA(status, GWL_STYLE) & SS_TYPEMASK, place.alignment) << place.id;
        // The clocks are the clock's to write.
        if (place.text) {
            EXPECT_EQ(WindowText(window, place.id), place.text) << place.id;
        }
    }
}

TEST_F(StartedWindow, TheUserMovesFirstWithoutThinkingAhead) {
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(setupMode, 0);
    EXPECT_EQ(selectedSquare, -1);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(turnMessagesWaiting, 0);
    EXPECT_EQ(gameSearch.depth, 0);
    // The from square times 256 plus the to square: 12 * 256 + 20 = 3092. Counting from a1 = 0 in
    // rows of eight, that is e2 to e3.
    EXPECT_EQ(hintMove, 12 * 256 + 20);
    // The arrays the board is shown from must agree with the game position on all 64 squares
    // before any move is made.
    for (int s = 0; s < 64; s++) {
        EXPECT_EQ(displayPieces[s], gamePosition.squarePiece[s]);
        EXPECT_EQ(displayColors[s], gamePosition.squareColor[s]);
    }
}

TEST_F(StartedWindow, MenuBarHoldsEveryPopupItemAndSeparator) {
    struct Item {
        int id;  // 0 for a separator, SUBMENU for a submenu
        const char* text;
    };
    // Negative, so it cannot be mistaken for a command number or for the separators' 0.
    constexpr int SUBMENU = -1;
    // An initializer_list only refers to its elements. They live as long as the popups array
    // below, so a Popup must not be copied out of this test.
    struct Popup {
        const char* text;
        std::initializer_list<Item> items;
    };
    // Rows and items stand in menu order, since both are looked up by position. The part after \t
    // is the key shown at the right; it belongs to the item's text and is compared with it.
    const Popup popups[] = {
        {"&File",
         {{1026, "&New\tCtrl+N"},
          {1028, "&Open ...\tCtrl+O"},
          {1029, "&Save ...\tCtrl+S"},
          {1027, "&List ..."},
          {0, ""},
          {1190, "&Resign"},
          {1191, "Offer &Draw"},
          {0, ""},
          {1030, "E&xit"},
          {1039, "A&bout Chess ..."}}},
        {"&Edit",
         {{1058, "&Setup Board"},
          {1041, "R&eview Game ..."},
          {0, ""},
          {1170, "&Take Back\tCtrl+Z"},
          {1171, "&Redo\tCtrl+Y"},
          {1038, "&Undo\tCtrl+U"},
          {1063, "Re&move\tCtrl+Shift+Z"},
          {0, ""},
          {1064, "&Force"},
          {0, ""},
          {1120, "Copy P&osition\tCtrl+C"},
          {1121, "Copy &Game\tCtrl+Shift+C"},
          {1122, "&Paste\tCtrl+V"}}},
        {"&Options",
         {{1032, "&Tone"},
          {1040, "C&oordinates"},
          {1034, "&Search Stats"},
          {0, ""},
          {1031, "&Hash"},
          {1033, "&Both"},
          {1043, "Boo&k"},
          {1162, "Auto &Reverse"},
          {1192, "&Lose on Time"},
          {0, ""},
          {1035, "&A Window ..."},
          {1036, "B &Window ..."},
          {1037, "&Contempt ..."}}},
        {"&Skill",
         {{306, "&Time ..."},
          {0, ""},
          {1049, "&Random"},
          {1050, "&Easy"},
          {1051, "&Depth ..."},
          {0, ""},
          {1140, "&Level ..."}}},
        {"S&ide", {{1052, "&Reverse\tCtrl+R"}, {1053, "&Switch\tF2"}, {1054, "&Black"}, {1055, "&White"}}},
        {"&Colors",
         {{300, "&Window Background"},
          {301, "&Black Squares"},
          {302, "W&hite Squares"},
          {303, "Black &Pieces"},
          {304, "White P&ieces"},
          {307, "&Text Color"},
          {1160, "&Last Move"},
          {1161, "&Check"},
          {1214, "&Arrow"},
          {0, ""},
          {305, "&Default Colors"}}},
        {"&Analysis",
         {{1210, "&Engine Analysis\tCtrl+A"}, {SUBMENU, "&Lines"}, {0, ""}, {1200, "&Analyse Game\tCtrl+Shift+A"}}},
    };
    HMENU bar = GetMenu(window);
    // Seven popups and then Hint, which is a command directly on the bar and is checked at the
    // end.
    ASSERT_EQ(GetMenuItemCount(bar), 8);
    for (int p = 0; p < 7; p++) {
        EXPECT_EQ(MenuText(bar, p), popups[p].text);
        HMENU popup = GetSubMenu(bar, p);
        ASSERT_NE(popup, nullptr) << popups[p].text;
        // The counts are compared first, and fatally, so a missing or extra item is reported as
        // such instead of as a mismatch in every later position.
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(popups[p].items.size())) << popups[p].text;
        int position = 0;
        for (const Item& item : popups[p].items) {
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            // Only the fields named in this mask are filled in. A check of another field needs its
            // flag added here.
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
            ASSERT_TRUE(GetMenuItemInfoA(popup, position, TRUE, &info));
            if (item.id == SUBMENU) {
                EXPECT_NE(info.hSubMenu, nullptr) << item.text;
                EXPECT_EQ(MenuText(popup, position), item.text);
            } else if (item.id == 0) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR) << popups[p].text << " position " << position;
            } else {
                EXPECT_EQ(static_cast<int>(info.wID), item.id);
                EXPECT_EQ(MenuText(popup, position), item.text);
                // In the started window none of these items may carry a check mark or be greyed.
                EXPECT_EQ(info.fState & (MFS_CHECKED | MFS_GRAYED), 0u) << item.text;
            }
            position++;
        }
    }
    // Analysis, "&Lines": how many lines the panel shows.
    HMENU lines = GetSubMenu(GetSubMenu(bar, 6), 1);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(GetMenuItemCount(lines), 3);
    for (int i = 0; i < 3; i++) {
        // The numbers follow the labels: 1211 is "&1", 1212 is "&2" and 1213 is "&3".
        EXPECT_EQ(static_cast<int>(GetMenuItemID(lines, i)), 1211 + i);
        EXPECT_EQ(MenuText(lines, i), std::string("&") + static_cast<char>('1' + i));
    }
    EXPECT_EQ(MenuText(bar, 7), "&Hint");
    EXPECT_EQ(static_cast<int>(GetMenuItemID(bar, 7)), IDM_HINT);
}

// A command number shared by two items (or by an item and a step button) runs
// the other one's command from the menu, a key or the button.
TEST_F(StartedWindow, EveryCommandHasANumberOfItsOwn) {
    // A set drops duplicates, so the size of 8 checked next proves that these commands already
    // differ from one another before the menus are added.
    std::set<UINT> ids = {IDM_HINT,       IDM_BROWSE_START,     IDM_BROWSE_BACK,         IDM_BROWSE_FORWARD,
                          IDM_BROWSE_END, IDM_BROWSE_MOVE_BACK, IDM_BROWSE_MOVE_FORWARD, IDM_BROWSE_PICK};
    ASSERT_EQ(ids.size(), 8u);
    HMENU bar = GetMenu(window);
    for (int p = 0; p < 7; p++) {
        HMENU popup = GetSubMenu(bar, p);
        for (int i = 0; i < GetMenuItemCount(popup); i++) {
            const UINT id = GetMenuItemID(popup, i);
            // Separators come back as 0 and an item that opens a submenu as -1. Neither is a
            // command, and both may occur more than once.
            if (id == 0 || id == static_cast<UINT>(-1)) continue;
            // insert reports false in second when the number is already there, so the later of two
            // items sharing a number is the one named in the message.
            EXPECT_TRUE(ids.insert(id).second) << "command " << id << " of menu " << p << " is taken";
        }
    }
}

TEST_F(StartedWindow, StringTableHoldsEveryText) {
    // String numbers are a series apart from control numbers: 1000 is a text here and a status
    // window in the test above.
    struct Text {
        int id;
        const char* text;
    };
    const Text texts[] = {
        {1000, "Illegal move"},
        {1001, "Ambiguous move"},
        {1002, "Warning: Opening book too large"},
        {1003, "Warning: Opening book not found"},
        {1004, "Unable to save game"},
        {1005, "Unable to list game"},
        {1006, "Chess"},
        {1007, "Draw Game"},
        {1008, "Opponent mates"},
        {1009, "Computer mates"},
        {1010, "Opponent will soon mate"},
        {1011, "Computer will soon mate"},
        {1012, "ttable Allocation Failed"},
        {1013, "sqdata Allocation Failed"},
        {1014, "History Allocation Failed"},
        {1015, ""},
        {1016, "Tree Allocation Failed"},
        {1017, "Game List Allocation Failed"},
        {1018, "Loading saved game failed"},
        {1019, "Set A Window"},
        {1020, "Set B Window"},
        {1021, "Set Contempt"},
        {1022, "Set maximum search depth"},
        {1023, "Initialization error"},
    };
    for (const Text& text : texts) {
        // Cleared for each entry, so a failed load cannot pass with the text of the entry before.
        char loaded[80] = "";
        // A null module name means the running program, so the string resources must be linked
        // into the test program itself.
        LoadStringA(GetModuleHandleA(nullptr), text.id, loaded, sizeof loaded);
        EXPECT_STREQ(loaded, text.text) << text.id;
    }
}

TEST_F(StartedWindow, MessageBoxesAreCaptionedChess) {
    // Has to exist before the first box opens; it collects the caption and text of each box in
    // seen, in the order they appear.
    DialogAnswerer answerer;
    StringBox(window, IDS_OPPONENT_SOON_MATES, IDS_CAPTION);
    // Unlike StringBox, this takes the text itself and no caption, yet the box must carry the same
    // caption.
    WarnBox(window, "try e2e4");
    // Fatal on a wrong count, because the lines below index both entries.
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[0].caption, "Chess");
    EXPECT_EQ(answerer.seen[0].text, "Opponent will soon mate");
    EXPECT_EQ(answerer.seen[1].caption, "Chess");
    EXPECT_EQ(answerer.seen[1].text, "try e2e4");
}

TEST_F(StartedWindow, ExitDestroysTheWindow) {
    // SendMessageA returns only after the command has been handled, so the window must be gone
    // here without any messages being pumped.
    SendMessageA(window, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(windowAlive, 0);
    MSG quit;
    // Proves that the program was told to quit and also removes the message. Left in the thread's
    // queue, it could end the message loop of a later test.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
