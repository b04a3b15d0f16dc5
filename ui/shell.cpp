#include "shell.h"

#include "engine/frontend.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/clock.h"
#include "engine/search/strength.h"
#include "keyboard.h"
#include "layout.h"
#include "play_preferences.h"
#include "resource.h"
#include "resources/strings.h"
#include "turn.h"
#include "window.h"
#include "window_state.h"
#include "engine/startup.h"

namespace {

constexpr int BOARD_AREA_WIDTH = 448;
constexpr int BOARD_AREA_HEIGHT = 287;

// Where a status window sits at 1x: x = x + xCells * cw and y = y + (yTimes * ch) / yPer,
// the division dropping the remainder; the width is widthCells * cw, the height ch.
// At other scales the pixel terms x and y scale and cw, ch are the scaled font's.
struct StatusWindowPlace {
    int id;
    int x, xCells;
    int y, yTimes, yPer;
    int widthCells;
    DWORD alignment;
    const char* text;
};

constexpr StatusWindowPlace statusPlaces[] = {
    {IDC_STATUS_COMPUTER_SIDE, 0, 0, BOARD_AREA_HEIGHT, 0, 1, 10, SS_CENTER, ""},
    // Wide enough for "It is White's turn (check)" and the endings.
    {IDC_STATUS_TURN, 0, 10, BOARD_AREA_HEIGHT, 0, 1, 16, SS_CENTER, ""},
    {IDC_STATUS_COMPUTER_MOVE, 375, 0, 10, 0, 1, 10, SS_LEFT, ""},
    {IDC_STATUS_COMPUTER_CLOCK, 390, 0, 55, 0, 1, 6, SS_CENTER, ""},
    {IDC_STATUS_USER_CLOCK, 390, 0, 55, 3, 1, 6, SS_CENTER, ""},
    {IDC_STATUS_COMPUTER_LABEL, 390, 0, 55, -3, 2, 6, SS_CENTER, "Computer:"},
    {IDC_STATUS_USER_LABEL, 390, 0, 55, 3, 2, 6, SS_CENTER, "You:"},
    {IDC_STATUS_LEVEL, 390, 0, 55, 5, 1, 6, SS_CENTER, ""},
};

static_assert(IDC_STATUS_COMPUTER_SIDE == STATUS_COMPUTER_SIDE && IDC_STATUS_TURN == STATUS_TURN &&
                  IDC_STATUS_COMPUTER_MOVE == STATUS_COMPUTER_MOVE &&
                  IDC_STATUS_COMPUTER_CLOCK == STATUS_COMPUTER_CLOCK && IDC_STATUS_USER_CLOCK == STATUS_USER_CLOCK,
              "status window ids differ from the core's");

}  // namespace

SIZE BoardAreaSize() { return SIZE{BOARD_AREA_WIDTH, BOARD_AREA_HEIGHT}; }

int RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, CHESS_RESOURCE_NAME);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = CHESS_RESOURCE_NAME;
    windowClass.lpszClassName = CHESS_RESOURCE_NAME;
    return RegisterClassA(&windowClass);
}

void CreateStatusWindows(HWND window, HINSTANCE instance, int charWidth, int charHeight) {
    for (const StatusWindowPlace& place : statusPlaces)
        CreateWindowExA(0, "Static", place.text, WS_CHILD | WS_VISIBLE | place.alignment, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
    PlaceStatusWindows(window, charWidth, charHeight);
}

void PlaceStatusWindows(HWND window, int charWidth, int charHeight) {
    for (const StatusWindowPlace& place : statusPlaces) {
        HWND status = GetDlgItem(window, place.id);
        if (!status) continue;
        int y = Scaled(place.y) + place.yTimes * charHeight / place.yPer;
        MoveWindow(status, Scaled(place.x) + place.xCells * charWidth, y, place.widthCells * charWidth, charHeight,
                   FALSE);
        SendMessageA(status, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), FALSE);
    }
}

void RepaintStatusWindows(HWND window) {
    for (const StatusWindowPlace& place : statusPlaces) InvalidateRect(GetDlgItem(window, place.id), nullptr, TRUE);
}

HWND StartProgram(HINSTANCE instance, HINSTANCE previous, int showState) {
    if (!previous && !RegisterMainClass(instance)) return nullptr;
    programInstance = instance;
    LoadShortcuts(instance);
    HWND window = CreateWindowExA(0, CHESS_RESOURCE_NAME, "Chess", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    // A board without its pieces cannot be played.
    if (!pieceBitmapsLoaded) {
        StringBox(window, IDS_INIT_ERROR, IDS_CAPTION);
        DestroyWindow(window);
        return nullptr;
    }
    ShowWindow(window, showState);
    if (EngineStartup(window) != 0) {
        StringBox(window, IDS_INIT_ERROR, IDS_CAPTION);
        EngineShutdown();
        return nullptr;
    }
    // Games at a weaker level differ from run to run.
    SeedStrength(GetTickCount64());
    LoadEnginePlayPreferences(window);
    UpdateWindow(window);
    ShowGameStatus();
    return window;
}

int RunMessageLoop() {
    MSG message;
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
        // -1: the queue failed and no message was filled in.
        if (got == -1) return 0;
        if (TranslateShortcut(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
