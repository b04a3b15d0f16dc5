// The number dialog behind "&A Window ...", "B &Window ...", "&Contempt ..."
// and "&Depth ...", and the time-limits dialog.
#include "dialog_driver.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/clock.h"
#include "ui/resource.h"

namespace {

class NumberDialogTest : public DialogTest {
  protected:
    // Runs the command typing text and pressing OK; returns whether the
    // dialog closed. When it stays open it is cancelled.
    int TypeNumber(int command, const char* text, std::string* shown = nullptr, std::string* title = nullptr) {
        int closed = 0;
        QueueAnswer([&](HWND dialog) {
            if (shown) *shown = WindowText(dialog, IDC_NUMBER_VALUE);
            if (title) *title = WindowText(dialog, IDC_NUMBER_TITLE);
            SetDlgItemTextA(dialog, IDC_NUMBER_VALUE, text);
            PressButton(dialog, IDOK);
            closed = !StillOpen(dialog);
            if (!closed) PressButton(dialog, IDCANCEL);
        });
        Command(command);
        return closed;
    }
};

class TimeDialogTest : public DialogTest {};

}  // namespace

TEST_F(NumberDialogTest, ShowsTitleAndValueAndStoresNumbersInTheSearchsRange) {
    const struct {
        int command;
        int* value;
        const char* title;
        const char* typed;
        int stored;
    } cases[] = {
        {IDM_A_WINDOW, &gameSearch.settings.aWindow, "Set A Window", "150", 150},
        {IDM_A_WINDOW, &gameSearch.settings.aWindow, "Set A Window", "2147483647", 9000},
        {IDM_B_WINDOW, &gameSearch.settings.bWindow, "Set B Window", "-5", 0},
        {IDM_B_WINDOW, &gameSearch.settings.bWindow, "Set B Window", " +40 ", 40},
        {IDM_CONTEMPT, &gameSearch.settings.contempt, "Set Contempt", "-20", -20},
        {IDM_CONTEMPT, &gameSearch.settings.contempt, "Set Contempt", "-2147483648", -9000},
        {IDM_DEPTH, &gameSearch.settings.maxSearchDepth, "Set maximum search depth", "-3", 1},
        // Without one iteration the computer would play no move.
        {IDM_DEPTH, &gameSearch.settings.maxSearchDepth, "Set maximum search depth", "0", 1},
        {IDM_DEPTH, &gameSearch.settings.maxSearchDepth, "Set maximum search depth", "1", 1},
        {IDM_DEPTH, &gameSearch.settings.maxSearchDepth, "Set maximum search depth", "12", 12},
        {IDM_DEPTH, &gameSearch.settings.maxSearchDepth, "Set maximum search depth", "100", MAX_SEARCH_DEPTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        *c.value = 7;
        std::string shown, title;
        EXPECT_TRUE(TypeNumber(c.command, c.typed, &shown, &title));
        EXPECT_EQ(shown, "7");
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(*c.value, c.stored);
    }
}

// Text that is not a 32-bit number keeps the dialog open; nothing changes.
TEST_F(NumberDialogTest, TextThatIsNoNumberKeepsTheDialogOpen) {
    for (const char* typed : {"", "abc", "12abc", "1e3", "0x10", "--1", "4 5", "2147483648", "99999999999",
                              "000000000000000000000000000001"}) {
        SCOPED_TRACE(typed);
        gameSearch.settings.contempt = 25;
        EXPECT_FALSE(TypeNumber(IDM_CONTEMPT, typed));
        EXPECT_EQ(gameSearch.settings.contempt, 25);
    }
}

TEST_F(NumberDialogTest, CancelKeepsTheValue) {
    gameSearch.settings.aWindow = 90;
    QueueAnswer([](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_NUMBER_VALUE, "300");
        PressButton(dialog, IDCANCEL);
    });
    Command(IDM_A_WINDOW);
    EXPECT_EQ(gameSearch.settings.aWindow, 90);
}

// A new game's depth of 29 lies above what the search runs; the dialog shows
// it, and OK on it leaves it (the search caps it itself).
TEST_F(NumberDialogTest, NewGameDepthStaysWhenNotChanged) {
    ASSERT_EQ(gameSearch.settings.maxSearchDepth, 29);
    std::string shown;
    QueueAnswer([&](HWND dialog) {
        shown = WindowText(dialog, IDC_NUMBER_VALUE);
        PressButton(dialog, IDOK);
    });
    Command(IDM_DEPTH);
    EXPECT_EQ(shown, "29");
    EXPECT_EQ(gameSearch.settings.maxSearchDepth, 29);
}

TEST_F(TimeDialogTest, ChoicesSetTheTimeControlAndResetTheClocks) {
    const struct {
        int movesButton, minutesButton;
        int moves, minutes, tcOn;
        const char* clocks;  // both clocks show it at once
    } cases[] = {
        {IDC_MOVES_40, IDC_MINUTES_60, 40, 60, 1, "60:00"}, {IDC_MOVES_10, IDC_MINUTES_600, 10, 600, 1, "600:00"},
        {IDC_MOVES_1, IDC_MINUTES_5, 1, 5, 0, "0:00"},      {IDC_MOVES_60, IDC_MINUTES_15, 60, 15, 1, "15:00"},
        {IDC_MOVES_20, IDC_MINUTES_30, 20, 30, 1, "30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        clockLeft[WHITE] = clockLeft[BLACK] = 1;
        int movesMarked = 0, minutesMarked = 0;
        QueueAnswer([&](HWND dialog) {
            PressButton(dialog, IDC_MOVES_1);
            PressButton(dialog, c.movesButton);
            PressButton(dialog, c.minutesButton);
            for (int id : {IDC_MOVES_1, IDC_MOVES_10, IDC_MOVES_20, IDC_MOVES_40, IDC_MOVES_60})
                movesMarked += IsChecked(dialog, id);
            for (int id : {IDC_MINUTES_5, IDC_MINUTES_15, IDC_MINUTES_30, IDC_MINUTES_60, IDC_MINUTES_600})
                minutesMarked += IsChecked(dialog, id);
            movesMarked *= IsChecked(dialog, c.movesButton);
            minutesMarked *= IsChecked(dialog, c.minutesButton);
            PressButton(dialog, IDOK);
        });
        Command(IDM_TIME);
        EXPECT_EQ(movesMarked, 1);
        EXPECT_EQ(minutesMarked, 1);
        EXPECT_EQ(options.tcMoves, c.moves);
        EXPECT_EQ(options.tcMinutes, c.minutes);
        EXPECT_EQ(options.tcOn, c.tcOn);
        EXPECT_EQ(clockLeft[WHITE], c.tcOn ? 60 * c.minutes : 0);
        EXPECT_EQ(movesLeft[BLACK], c.tcOn ? c.moves : 0);
        EXPECT_EQ(WindowText(window, 1010), c.clocks);
        EXPECT_EQ(WindowText(window, 1011), c.clocks);
    }
}

// 35 moves (from a loaded game, say) has no button: the row shows no mark
// and OK keeps 35.
TEST_F(TimeDialogTest, ValueWithoutButtonShowsNoMarkAndIsKept) {
    options.tcMoves = 35;
    options.tcMinutes = 5;
    int marks = -1, fiveMarked = 0;
    QueueAnswer([&](HWND dialog) {
        marks = 0;
        for (int id : {IDC_MOVES_1, IDC_MOVES_10, IDC_MOVES_20, IDC_MOVES_40, IDC_MOVES_60})
            marks += IsChecked(dialog, id);
        fiveMarked = IsChecked(dialog, IDC_MINUTES_5);
        PressButton(dialog, IDOK);
    });
    Command(IDM_TIME);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(fiveMarked, 1);
    EXPECT_EQ(options.tcMoves, 35);
    EXPECT_EQ(options.tcOn, 1);
    EXPECT_EQ(movesLeft[WHITE], 35);
    EXPECT_EQ(clockLeft[WHITE], 300);
}

TEST_F(TimeDialogTest, CancelAndTheCloseCommandChangeNothing) {
    for (int close : {0, 1}) {
        options.tcMoves = 60;
        options.tcMinutes = 5;
        clockLeft[WHITE] = 123;
        QueueAnswer([close](HWND dialog) {
            PressButton(dialog, IDC_MOVES_10);
            PressButton(dialog, IDC_MINUTES_600);
            if (close)
                SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                PressButton(dialog, IDCANCEL);
        });
        Command(IDM_TIME);
        EXPECT_EQ(options.tcMoves, 60) << close;
        EXPECT_EQ(options.tcMinutes, 5) << close;
        EXPECT_EQ(clockLeft[WHITE], 123) << close;
    }
}
