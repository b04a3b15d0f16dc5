// The shortcut keys of the menu commands, and message boxes centred on the
// main window.
#include <windows.h>

#include <set>
#include <tuple>

#include "window_test_support.h"

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "ui/keyboard.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

using Shortcut = std::tuple<int, int, int>;  // modifier flags, virtual key, command

// The tests set the thread's key state and hand made-up key messages straight to
// TranslateShortcut, so no real key presses are needed.
class KeyboardTest : public MainWindowTest {
  protected:
    void TearDown() override {
        // The key state belongs to the thread, not to the window, so a Ctrl left down here would
        // carry over into the next test.
        HoldKeys({});
        MainWindowTest::TearDown();
    }

    // The keyboard state the accelerator table is matched against.
    static void HoldKeys(std::initializer_list<int> keys) {
        BYTE state[256] = {};
        // The high bit marks a key as down. The whole table is replaced, so keys not listed are up
        // and an empty list releases everything.
        for (int key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }

    // Gives back TranslateShortcut's answer, 1 when the key was taken as a shortcut and 0 when
    // not; a key not taken goes no further.
    int Press(int key) {
        MSG message = {window, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {0, 0}};
        return TranslateShortcut(message);
    }

    // A key pressed while target has the keyboard, taken as the message loop
    // takes it.
    static void PressIn(HWND target, int key) {
        MSG message = {target, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {0, 0}};
        // A key taken as a shortcut must not reach target as well; the others go on to target's
        // own window procedure.
        if (TranslateShortcut(message)) return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
};

// In screen coordinates, so the rectangles of different top-level windows can be compared
// directly.
RECT RectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

TEST(ShortcutTable, HoldsTheKeysOfTheMenuTexts) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    ACCEL entries[32];
    int count = CopyAcceleratorTableA(table, entries, 32);
    std::set<Shortcut> shortcuts;
    // FNOINVERT only concerns menu highlighting, so it is masked out before comparing. The set
    // makes the order of the table's entries irrelevant.
    for (int i = 0; i < count; i++) shortcuts.insert({entries[i].fVirt & ~FNOINVERT, entries[i].key, entries[i].cmd});
    const std::set<Shortcut> expected = {
        {FVIRTKEY | FCONTROL, 'N', IDM_NEW},
        {FVIRTKEY | FCONTROL, 'O', IDM_OPEN},
        {FVIRTKEY | FCONTROL, 'S', IDM_SAVE},
        {FVIRTKEY | FCONTROL, 'Z', IDM_TAKE_BACK},
        {FVIRTKEY | FCONTROL, 'Y', IDM_REDO},
        {FVIRTKEY | FCONTROL, 'U', IDM_UNDO},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', IDM_REMOVE},
        {FVIRTKEY, VK_LEFT, IDM_BROWSE_BACK},
        {FVIRTKEY, VK_RIGHT, IDM_BROWSE_FORWARD},
        {FVIRTKEY, VK_UP, IDM_BROWSE_MOVE_BACK},
        {FVIRTKEY, VK_DOWN, IDM_BROWSE_MOVE_FORWARD},
        {FVIRTKEY, VK_HOME, IDM_BROWSE_START},
        {FVIRTKEY, VK_END, IDM_BROWSE_END},
        {FVIRTKEY | FCONTROL, 'H', IDM_HINT},
        {FVIRTKEY, VK_F2, IDM_SWITCH},
        {FVIRTKEY | FCONTROL, 'R', IDM_REVERSE},
        {FVIRTKEY | FCONTROL, 'C', IDM_COPY_POSITION},
        {FVIRTKEY | FCONTROL | FSHIFT, 'C', IDM_COPY_GAME},
        {FVIRTKEY | FCONTROL, 'V', IDM_PASTE},
        {FVIRTKEY | FCONTROL, 'A', IDM_ENGINE_ANALYSIS},
        {FVIRTKEY | FCONTROL | FSHIFT, 'A', IDM_ANALYSE_GAME},
    };
    EXPECT_EQ(shortcuts, expected);
}

TEST_F(KeyboardTest, AShortcutRunsItsCommandExceptWhileSettingUp) {
    HoldKeys({VK_CONTROL});
    EXPECT_EQ(Press('R'), 1);
    PumpMessages();
    EXPECT_EQ(options.reverseBoard, 1) << "Ctrl+R";
    // Modifiers must match exactly: the entry for R has FCONTROL without FSHIFT, so an added Shift
    // defeats it just as a missing Ctrl does.
    HoldKeys({VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Press('R'), 0) << "Ctrl+Shift+R is no shortcut";
    HoldKeys({});
    EXPECT_EQ(Press('R'), 0) << "R alone is no shortcut";
    SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
    HoldKeys({VK_CONTROL});
    EXPECT_EQ(Press('R'), 0) << "only Done works while the board is set up";
    EXPECT_EQ(Press('N'), 0);
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    PumpMessages();
}

TEST_F(KeyboardTest, TheWindowsKeysWorkWhileTheMoveListHasTheKeyboard) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    ASSERT_NE(list, nullptr);
    SetFocus(list);
    HoldKeys({VK_CONTROL});
    // The message is addressed to the list, yet its command has to take effect in the main window.
    PressIn(list, 'R');
    PumpMessages();
    EXPECT_EQ(options.reverseBoard, 1) << "Ctrl+R";
    HoldKeys({});
    HMENU mainMenu = GetMenu(window);
    SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
    ASSERT_EQ(setupMode, 1);
    // Escape is not among the entries of the shortcut table, so this covers a path of its own.
    // Ctrl was released above so that the key arrives alone.
    PressIn(list, VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(setupMode, 0) << "Escape ends the set-up";
    EXPECT_EQ(GetMenu(window), mainMenu);
}

TEST_F(KeyboardTest, MessageBoxesOpenCentredOnTheMainWindow) {
    // With two window positions, a box that opens at a fixed place on the screen cannot pass both
    // rounds.
    for (POINT at : {POINT{0, 0}, POINT{300, 200}}) {
        SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT box = {};
        // The box is modal, so the answerer has to be in place before the key is pressed. It
        // measures the box first, because pressing OK closes it.
        DialogAnswerer answerer([&](HWND dialog) {
            box = RectOf(dialog);
            DialogAnswerer::PressOk(dialog);
        });
        HoldKeys({VK_CONTROL});
        ASSERT_EQ(Press('H'), 1);
        PumpMessages();
        ASSERT_EQ(answerer.seen.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the text begins with "try ".
        EXPECT_EQ(answerer.seen[0].text.rfind("try ", 0), 0u) << answerer.seen[0].text;
        RECT main = RectOf(window);
        // Halving whole pixels can shift a centre by one: a box 101 wide over a window spanning 0
        // to 640 may lie at 269 to 370, giving 319 against 320.
        EXPECT_NEAR((box.left + box.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (main.top + main.bottom) / 2, 1);
    }
}
