/*
 * Drives the program's real window from a test on the window's own thread. The fixture opens and
 * destroys the window, and the pump functions deliver its messages while a search runs. Clicks are
 * sent and take effect at once, but what they post needs pumping. Modal boxes would block the
 * test, so thread timers, which a box's own message loop also delivers, find and answer them or
 * run a delayed action. Those timer callbacks reach their objects through the two variables at
 * namespace level. Canvas gives drawing tests a bitmap whose pixels can be read back.
 */
#include "window_test_support.h"

#include <cstring>
#include <map>
#include <string>

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/position/options.h"
#include "game/game_analysis.h"
#include "game/pgn_notes.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/shell.h"
#include "ui/turn_state.h"

namespace {

// A timer callback gets no pointer of its own, so the answerer in force is kept here. Only one can
// be in force: the latest replaces the one before, and its end leaves none.
DialogAnswerer* activeAnswerer = nullptr;
// Each pending Later by its timer, so that several may wait at once.
std::map<UINT_PTR, Later*> pendingActions;

void CALLBACK LaterTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer from SetTimer repeats until killed; this makes it fire once.
    KillTimer(nullptr, timer);
    const auto found = pendingActions.find(timer);
    if (found == pendingActions.end()) return;
    Later* later = found->second;
    // Removed before the action runs, since the action may pump messages or start another Later.
    pendingActions.erase(found);
    later->Fire();
}

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeAnswerer) activeAnswerer->Look();
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM list) {
    if (ClassOf(child) == "Static") {
        char text[256] = "";
        GetWindowTextA(child, text, sizeof text);
        std::string& joined = *reinterpret_cast<std::string*>(list);
        // Controls without text, such as a box's icon, add no empty line.
        if (text[0]) {
            if (!joined.empty()) joined += '\n';
            joined += text;
        }
    }
    return TRUE;
}

BOOL CALLBACK CollectDialogs(HWND window, LPARAM list) {
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (IsWindowVisible(window) && ClassOf(window) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

void MainWindowTest::SetUp() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // The class is registered once per process, as for a second instance.
    WNDCLASSA registered;
    bool classRegistered = GetClassInfoA(instance, "Chess", &registered);
    // In place before the program starts, so that a box shown at start-up is closed and reported
    // instead of blocking the test.
    DialogAnswerer startUpBoxes;
    // A process starts with no game read from PGN; an earlier test's must not
    // lend its tags and comments to this one's game.
    ForgetReadGame();
    ForgetGameAnalysis();
    window = StartProgram(instance, classRegistered ? instance : nullptr, SW_SHOW);
    ASSERT_NE(window, nullptr);
    PumpMessages();
    ASSERT_TRUE(startUpBoxes.seen.empty()) << startUpBoxes.seen[0].text;
}

void MainWindowTest::TearDown() {
    if (IsWindow(window)) DestroyWindow(window);
    // The quit message of WM_DESTROY and whatever else is left.
    MSG message;
    // WM_QUIT is taken out but not dispatched; left in the queue it would end the message loop of
    // a later test's dialog.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT) DispatchMessageA(&message);
    options = keptOptions;
}

// Returns true once the queue is empty and no search is running, false when time runs out. It does
// not wait for a timer that is not yet due; PumpUntil does.
bool PumpMessages(int timeoutMs) {
    DWORD start = GetTickCount();
    MSG message;
    // The computer's search runs on a thread of its own; its end comes as a message.
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (searchNesting > 0) {
            Sleep(1);
        } else {
            return true;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (static_cast<int>(GetTickCount() - start) > timeoutMs) return false;
    }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    DWORD start = GetTickCount();
    // Asked before each message, so messages queued behind the one that fulfilled the condition
    // are left for the caller.
    while (!done()) {
        if (static_cast<int>(GetTickCount() - start) > timeoutMs) return false;
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            Sleep(1);
        }
    }
    return true;
}

std::string WindowText(HWND window, int controlId) {
    char text[256] = "";
    GetDlgItemTextA(window, controlId, text, sizeof text);
    return text;
}

POINT SquareCentre(int screenSquare) {
    POINT quad[4];
    // Screen square 12 is column 12 % 8 = 4 and row 12 / 8 = 1.
    SquareQuad(screenSquare % 8, screenSquare / 8, quad);
    return POINT{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4, (quad[0].y + quad[2].y) / 2};
}

// Sent rather than posted: the handler has finished when this returns.
void ClickAt(HWND window, int x, int y) { SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

void ClickSquare(HWND window, int screenSquare) {
    POINT centre = SquareCentre(screenSquare);
    ClickAt(window, centre.x, centre.y);
}

std::string ClipboardText(HWND window) {
    std::string text;
    if (!OpenClipboard(window)) return text;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        // Copied while the clipboard is open; the memory belongs to the clipboard and is not freed
        // here.
        text = static_cast<const char*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

void PutClipboardText(HWND window, const char* text) {
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
    GlobalUnlock(memory);
    // From here the system owns the memory, so it must not be freed.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

void SetPosition(HWND window, const char* fen) {
    std::string error;
    // The reader returns the side to move. It must be White, because the user is given White
    // below.
    ASSERT_EQ(SetPositionFromFen(gamePosition, fen, error), WHITE) << error;
    options.opponentColor = WHITE;
    options.computerColor = BLACK;
    RefreshBoard(window, 0, 0, 1, 0);
}

DialogAnswerer::DialogAnswerer(Answer answer) : answer(std::move(answer)) {
    activeAnswerer = this;
    timer = SetTimer(nullptr, 0, 30, AnswerTimer);
}

DialogAnswerer::~DialogAnswerer() {
    KillTimer(nullptr, timer);
    activeAnswerer = nullptr;
}

// Posted, so that Look finishes with the dialog before it closes.
void DialogAnswerer::PressOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void DialogAnswerer::Look() {
    // A closed dialog's handle may come back for the next one.
    std::vector<HWND> stillOpen;
    for (HWND old : answered)
        if (IsWindow(old) && IsWindowVisible(old)) stillOpen.push_back(old);
    answered = stillOpen;
    std::vector<HWND> open;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialogs, reinterpret_cast<LPARAM>(&open));
    for (HWND dialog : open) {
        bool known = false;
        for (HWND old : answered) known = known || old == dialog;
        if (known) continue;
        // Noted before answering: if the answer pumps messages, the timer can call Look again, and
        // the same dialog must not be answered twice.
        answered.push_back(dialog);
        DialogSeen entry;
        char caption[256] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        entry.caption = caption;
        EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&entry.text));
        // Stored before the answer, which may close the dialog.
        seen.push_back(entry);
        answer(dialog);
    }
}

Later::Later(int ms, std::function<void()> action) : action(std::move(action)) {
    timer = SetTimer(nullptr, 0, ms, LaterTimer);
    pendingActions[timer] = this;
}

Later::~Later() {
    // A timer that fired was killed and forgotten then.
    if (pendingActions.erase(timer) > 0) KillTimer(nullptr, timer);
}

void Later::Fire() {
    if (done) return;
    // Set before the action, so a second call does nothing even while the action is still running.
    done = true;
    action();
}

Canvas::Canvas(COLORREF fill) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = WIDTH;
    // A negative height puts the top row first in memory, so pixel (x, y) is at y * WIDTH + x;
    // rows of 32-bit pixels have no padding.
    info.bmiHeader.biHeight = -HEIGHT;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, WIDTH, HEIGHT};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

COLORREF Canvas::At(int x, int y) const {
    // GDI may hold drawing calls back in a batch; they must reach the bitmap before its memory is
    // read directly.
    GdiFlush();
    unsigned p = pixels[y * WIDTH + x];  // 0x00RRGGBB
    // COLORREF keeps red in the lowest byte, the pixel keeps blue there: 0x00FF8000 becomes
    // RGB(255, 128, 0), which is 0x000080FF.
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}
