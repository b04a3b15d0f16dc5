// The number dialog behind "&A Window ...", "B &Window ...", "&Contempt ..."
// and "&Depth ...", and the time-limits dialog.
#include "dialog_driver.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/clock.h"
#include "ui/resource.h"

namespace {

// One dialog serves the four number commands; what differs is the title, the range and the global
// it writes. The tests type text, press a button and compare that global.
class NumberDialogTest : public DialogTest {
  protected:
    // Runs the command typing text and pressing OK; returns whether the
    // dialog closed. When it stays open it is cancelled.
    int TypeNumber(int command, const char* text, std::string* shown = nullptr, std::string* title = nullptr) {
        // For text that the dialog accepts: refused text brings up a message box, which needs a
        // queued answer of its own, and none is queued here.
        int closed = 0;
        QueueAnswer([&](HWND dialog) {
            // Title and value are read before typing, so they show what the dialog opened with.
            if (shown) *shown = WindowText(dialog, IDC_NUMBER_VALUE);
            if (title) *title = WindowText(dialog, IDC_NUMBER_TITLE);
            SetDlgItemTextA(dialog, IDC_NUMBER_VALUE, text);
            PressButton(dialog, IDOK);
            closed = !StillOpen(dialog);
            // Command does not return while the dialog is open, so a dialog that stayed has to be
            // cancelled from within the answer.
            if (!closed) PressButton(dialog, IDCANCEL);
        });
        Command(command);
        return closed;
    }
};

// Needs no helpers of its own. The tests check the time control in options and the clocks that OK
// resets from it. A tcMoves above 0 means that many moves in tcSeconds, while 0 means tcSeconds
// for the game plus tcIncrement for each move.
class TimeDialogTest : public DialogTest {};

}  // namespace

TEST_F(NumberDialogTest, ShowsTitleAndValueAndStoresNumbersInTheSearchsRange) {
    // A number that fits in 32 bits is accepted and brought to the nearest end of the option's
    // range: 2147483647 becomes 9000 for the A window, -5 becomes 0 for the B window, and
    // -2147483648 becomes -9000 for the contempt. Spaces around the number and a plus sign are
    // allowed.
    const struct {
        int command;
        int* value;
        const char* title;
        const char* typed;
        int stored;
    } cases[] = {
        {IDM_A_WINDOW, &gameSettings.aWindow, "Set A Window", "150", 150},
        {IDM_A_WINDOW, &gameSettings.aWindow, "Set A Window", "2147483647", 9000},
        {IDM_B_WINDOW, &gameSettings.bWindow, "Set B Window", "-5", 0},
        {IDM_B_WINDOW, &gameSettings.bWindow, "Set B Window", " +40 ", 40},
        {IDM_CONTEMPT, &gameSettings.contempt, "Set Contempt", "-20", -20},
        {IDM_CONTEMPT, &gameSettings.contempt, "Set Contempt", "-2147483648", -9000},
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Set maximum search depth", "-3", 1},
        // Without one iteration the computer would play no move.
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Set maximum search depth", "0", 1},
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Set maximum search depth", "1", 1},
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Set maximum search depth", "12", 12},
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Set maximum search depth", "100", MAX_SEARCH_DEPTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        *c.value = 7;
        std::string shown, title;
        EXPECT_TRUE(TypeNumber(c.command, c.typed, &shown, &title));
        // The 7 set before the dialog opened lies in the range of each option here and equals none
        // of the stored results, so it proves both that the value in force is shown and that OK
        // replaced it.
        EXPECT_EQ(shown, "7");
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(*c.value, c.stored);
    }
}

// Text that is not a 32-bit number gets a box asking for a number in the
// option's range; the dialog stays open with the text and nothing changes.
TEST_F(NumberDialogTest, TextThatIsNoNumberIsRefusedWithABoxAndLosesNothing) {
    const struct {
        int command;
        int* value;
        const char* wanted;
    } cases[] = {
        {IDM_A_WINDOW, &gameSettings.aWindow, "Type a whole number from 0 to 9000."},
        {IDM_CONTEMPT, &gameSettings.contempt, "Type a whole number from -9000 to 9000."},
        {IDM_DEPTH, &gameSettings.maxSearchDepth, "Type a whole number from 1 to 27."},
    };
    for (const auto& option : cases) {
        // 2147483648 is one more than 32 bits can hold and is refused, where 2147483647 would be
        // accepted and cut to the range. The long row of zeros is refused too, although its value
        // is 1.
        for (const char* typed : {"", "abc", "12abc", "1e3", "0x10", "--1", "4 5", "2147483648", "99999999999",
                                  "000000000000000000000000000001"}) {
            SCOPED_TRACE(typed);
            *option.value = 25;
            int stayed = 0;
            std::string box, kept;
            QueueAnswer([&](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_NUMBER_VALUE, typed);
                PressButton(dialog, IDOK);
                stayed = StillOpen(dialog);
                // Read after the box has gone: the typed text is still there to be corrected,
                // unlike in the cores field of the level dialog, which goes back to the old
                // number.
                kept = WindowText(dialog, IDC_NUMBER_VALUE);
                PressButton(dialog, IDCANCEL);
            });
            // Answers the message box, which opens during the press of OK above. It has to be
            // queued second, and without it that press would not come back.
            QueueAnswer([&](HWND message) {
                box = MessageBoxText(message);
                PressButton(message, IDOK);
            });
            Command(option.command);
            EXPECT_EQ(stayed, 1);
            EXPECT_EQ(box, option.wanted);
            EXPECT_EQ(kept, typed);
            EXPECT_EQ(*option.value, 25);
        }
    }
}

TEST_F(NumberDialogTest, CancelKeepsTheValue) {
    gameSettings.aWindow = 90;
    QueueAnswer([](HWND dialog) {
        // 300 is within the range, so OK would have stored it; only Cancel explains the 90 that
        // stays.
        SetDlgItemTextA(dialog, IDC_NUMBER_VALUE, "300");
        PressButton(dialog, IDCANCEL);
    });
    Command(IDM_A_WINDOW);
    EXPECT_EQ(gameSettings.aWindow, 90);
}

// A new game's depth of 29 lies above what the search runs; the dialog shows
// it, and OK on it leaves it (the search caps it itself).
TEST_F(NumberDialogTest, NewGameDepthStaysWhenNotChanged) {
    // The rest makes sense only with a starting depth above the dialog's limit of 27, so the test
    // stops if a new game has another one.
    ASSERT_EQ(gameSettings.maxSearchDepth, 29);
    std::string shown;
    QueueAnswer([&](HWND dialog) {
        shown = WindowText(dialog, IDC_NUMBER_VALUE);
        // OK without typing must not bring the value into the range: a typed 29 would be stored as
        // 27, while an untouched one stays 29.
        PressButton(dialog, IDOK);
    });
    Command(IDM_DEPTH);
    EXPECT_EQ(shown, "29");
    EXPECT_EQ(gameSettings.maxSearchDepth, 29);
}

TEST_F(TimeDialogTest, ChoicesSetTheTimeControlAndResetTheClocks) {
    // One move in 5 minutes is the choice that switches the time control off: its values are
    // stored, but tcOn is 0 and the clocks stand at 0:00. The clocks count minutes without hours,
    // so 3600 seconds show as "60:00".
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
        // A value that none of the choices gives, so that the reset by OK can be seen.
        clockLeft[WHITE] = clockLeft[BLACK] = 1;
        int movesMarked = 0, minutesMarked = 0;
        QueueAnswer([&](HWND dialog) {
            // Marks another button of the row first, to show that the next press takes the mark
            // away from it.
            PressButton(dialog, IDC_MOVES_1);
            PressButton(dialog, c.movesButton);
            PressButton(dialog, c.minutesButton);
            for (int id : {IDC_MOVES_1, IDC_MOVES_10, IDC_MOVES_20, IDC_MOVES_40, IDC_MOVES_60})
                movesMarked += IsChecked(dialog, id);
            for (int id : {IDC_MINUTES_5, IDC_MINUTES_15, IDC_MINUTES_30, IDC_MINUTES_60, IDC_MINUTES_600})
                minutesMarked += IsChecked(dialog, id);
            // The sum counts the marks in the row, and the factor is 1 only if the pressed button
            // has one. The result is 1 for a single mark in the right place, 2 for two marks, and
            // 0 for a mark on another button.
            movesMarked *= IsChecked(dialog, c.movesButton);
            minutesMarked *= IsChecked(dialog, c.minutesButton);
            PressButton(dialog, IDOK);
        });
        Command(IDM_TIME);
        EXPECT_EQ(movesMarked, 1);
        EXPECT_EQ(minutesMarked, 1);
        EXPECT_EQ(options.tcMoves, c.moves);
        EXPECT_EQ(options.tcSeconds, 60 * c.minutes);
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
    options.tcSeconds = 300;
    // Starts at -1, so that a dialog that never opened cannot pass for one without marks.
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
    // OK takes over just the rows that have a mark, but it still switches the control on and sets
    // the clocks, here to 35 moves in 300 seconds.
    EXPECT_EQ(options.tcMoves, 35);
    EXPECT_EQ(options.tcOn, 1);
    EXPECT_EQ(movesLeft[WHITE], 35);
    EXPECT_EQ(clockLeft[WHITE], 300);
}

// The presets and custom minutes and seconds make an increment control; a
// moves button afterwards makes a moves control again. The dialog opens on
// the control in force.
TEST_F(TimeDialogTest, PresetsAndCustomSetAnIncrementControl) {
    // A preset needs only its button, so its texts are null. The custom row types 7 minutes and 4
    // seconds, which gives 7 * 60 = 420 seconds and an increment of 4.
    const struct {
        int button;
        const char *minutes, *increment;
        int seconds, added;
        const char* clocks;
    } cases[] = {
        {IDC_PRESET_FIRST + 1, nullptr, nullptr, 180, 2, "3:00"},
        {IDC_PRESET_FIRST + 5, nullptr, nullptr, 900, 10, "15:00"},
        {IDC_PRESET_FIRST, nullptr, nullptr, 60, 0, "1:00"},
        {IDC_PRESET_CUSTOM, "7", "4", 420, 4, "7:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        QueueAnswer([&](HWND dialog) {
            PressButton(dialog, c.button);
            if (c.minutes) {
                SetDlgItemTextA(dialog, IDC_CUSTOM_MINUTES, c.minutes);
                SetDlgItemTextA(dialog, IDC_CUSTOM_INCREMENT, c.increment);
            }
            PressButton(dialog, IDOK);
        });
        Command(IDM_TIME);
        // No number of moves is what marks an increment control, so choosing one has to clear the
        // count left from before.
        EXPECT_EQ(options.tcMoves, 0);
        EXPECT_EQ(options.tcSeconds, c.seconds);
        EXPECT_EQ(options.tcIncrement, c.added);
        EXPECT_EQ(options.tcOn, 1);
        EXPECT_EQ(clockLeft[BLACK], c.seconds);
        EXPECT_EQ(WindowText(window, 1010), c.clocks);
        EXPECT_EQ(WindowText(window, 1011), c.clocks);
        // Opens the dialog a second time to see what it makes of the stored values: the button
        // used must be marked again, and no moves button with it. Cancel leaves the control alone
        // for the next row.
        int marked = 0, movesMarked = 0;
        QueueAnswer([&](HWND dialog) {
            marked = IsChecked(dialog, c.button);
            for (int id : {IDC_MOVES_1, IDC_MOVES_10, IDC_MOVES_20, IDC_MOVES_40, IDC_MOVES_60})
                movesMarked += IsChecked(dialog, id);
            PressButton(dialog, IDCANCEL);
        });
        Command(IDM_TIME);
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(movesMarked, 0);
    }
    // The loop ends with the custom control in force. Pressing a moves button must take the mark
    // from Custom at once, before OK, and OK must then clear the increment.
    int presetMarked = -1;
    QueueAnswer([&](HWND dialog) {
        PressButton(dialog, IDC_MOVES_40);
        presetMarked = IsChecked(dialog, IDC_PRESET_CUSTOM);
        PressButton(dialog, IDOK);
    });
    Command(IDM_TIME);
    EXPECT_EQ(presetMarked, 0);
    EXPECT_EQ(options.tcMoves, 40);
    EXPECT_EQ(options.tcIncrement, 0);
}

// Custom minutes that are no number in range: a box says what is wanted and
// the dialog stays open with the control in force unchanged.
TEST_F(TimeDialogTest, ABadCustomValueIsRefusedAndLosesNothing) {
    // Below the range, no number, and above the limit of 1666 minutes. The field for the increment
    // is left as the dialog filled it, so the minutes are what gets refused.
    for (const char* typed : {"0", "", "99999"}) {
        SCOPED_TRACE(typed);
        // Set anew in each pass, so that a value wrongly stored in one pass cannot affect the
        // next.
        options.tcMoves = 60;
        options.tcSeconds = 300;
        int stayed = 0;
        std::string box;
        QueueAnswer([&](HWND dialog) {
            PressButton(dialog, IDC_PRESET_CUSTOM);
            SetDlgItemTextA(dialog, IDC_CUSTOM_MINUTES, typed);
            PressButton(dialog, IDOK);
            stayed = StillOpen(dialog);
            PressButton(dialog, IDCANCEL);
        });
        QueueAnswer([&](HWND message) {
            box = MessageBoxText(message);
            PressButton(message, IDOK);
        });
        Command(IDM_TIME);
        EXPECT_EQ(stayed, 1);
        EXPECT_EQ(box, "Type the minutes (1 to 1666) and the seconds per move (0 to 3600).");
        EXPECT_EQ(options.tcMoves, 60);
        EXPECT_EQ(options.tcSeconds, 300);
    }
}

TEST_F(TimeDialogTest, CancelAndTheCloseCommandChangeNothing) {
    for (int close : {0, 1}) {
        options.tcMoves = 60;
        options.tcSeconds = 300;
        // OK would reset the clock to the full time, so 123 seconds left over show that neither
        // way out touched it.
        clockLeft[WHITE] = 123;
        QueueAnswer([close](HWND dialog) {
            PressButton(dialog, IDC_MOVES_10);
            PressButton(dialog, IDC_MINUTES_600);
            // SC_CLOSE is the command sent by the Close item and the X in the title bar; it has to
            // have the same effect as Cancel.
            if (close)
                SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                PressButton(dialog, IDCANCEL);
        });
        Command(IDM_TIME);
        EXPECT_EQ(options.tcMoves, 60) << close;
        EXPECT_EQ(options.tcSeconds, 300) << close;
        EXPECT_EQ(clockLeft[WHITE], 123) << close;
    }
}
