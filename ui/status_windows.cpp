#include "status_windows.h"

#include "engine/frontend.h"
#include "layout.h"
#include "resource.h"

namespace {

// Where a status window sits at 1x: x = x + xCells * cw and y = y + (yTimes * ch) / yPer,
// the division dropping the remainder; the width is widthCells * cw, or up to
// the side panel, the height ch. At other scales the pixel terms x and y scale
// and cw, ch are the scaled font's, whose widest letter is wider for its
// height than the system font's: no window reaches into the side panel, whose
// list and buttons it would cover.
struct StatusWindowPlace {
    int id;
    int x, xCells;
    int y, yTimes, yPer;
    int widthCells;
    DWORD alignment;
    const char* text;
};

// The widthCells of a window that reaches the side panel.
constexpr int TO_SIDE_PANEL = 0;
// The clocks, their labels and the level share a column beside the board's
// far corner, up to the side panel: "Level: Master" needs more room than a
// clock's few cells.
constexpr int CLOCK_COLUMN_X = 390;

constexpr StatusWindowPlace statusPlaces[] = {
    {IDC_STATUS_COMPUTER_SIDE, 0, 0, BOARD_AREA_HEIGHT, 0, 1, 10, SS_CENTER, ""},
    // Wide enough for "Move 12 of 40 (White to move) — End returns to the
    // game" while an earlier position is shown, up to the move list.
    {IDC_STATUS_TURN, 0, 10, BOARD_AREA_HEIGHT, 0, 1, TO_SIDE_PANEL, SS_CENTER, ""},
    {IDC_STATUS_COMPUTER_MOVE, 375, 0, 10, 0, 1, 10, SS_LEFT, ""},
    {IDC_STATUS_COMPUTER_CLOCK, CLOCK_COLUMN_X, 0, 55, 0, 1, TO_SIDE_PANEL, SS_CENTER, ""},
    {IDC_STATUS_USER_CLOCK, CLOCK_COLUMN_X, 0, 55, 3, 1, TO_SIDE_PANEL, SS_CENTER, ""},
    {IDC_STATUS_COMPUTER_LABEL, CLOCK_COLUMN_X, 0, 55, -3, 2, TO_SIDE_PANEL, SS_CENTER, "Computer:"},
    {IDC_STATUS_USER_LABEL, CLOCK_COLUMN_X, 0, 55, 3, 2, TO_SIDE_PANEL, SS_CENTER, "You:"},
    {IDC_STATUS_LEVEL, CLOCK_COLUMN_X, 0, 55, 5, 1, TO_SIDE_PANEL, SS_CENTER, ""},
};

static_assert(IDC_STATUS_COMPUTER_SIDE == STATUS_COMPUTER_SIDE && IDC_STATUS_TURN == STATUS_TURN &&
                  IDC_STATUS_COMPUTER_MOVE == STATUS_COMPUTER_MOVE &&
                  IDC_STATUS_COMPUTER_CLOCK == STATUS_COMPUTER_CLOCK && IDC_STATUS_USER_CLOCK == STATUS_USER_CLOCK,
              "status window ids differ from the core's");

}  // namespace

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
        const int x = Scaled(place.x) + place.xCells * charWidth;
        const int y = Scaled(place.y) + place.yTimes * charHeight / place.yPer;
        const int room = SidePanelRect(window).left - x;
        const int cells = place.widthCells * charWidth;
        const int width = place.widthCells == TO_SIDE_PANEL || cells > room ? room : cells;
        MoveWindow(status, x, y, width, charHeight, FALSE);
        SendMessageA(status, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), FALSE);
    }
}

void RepaintStatusWindows(HWND window) {
    for (const StatusWindowPlace& place : statusPlaces) InvalidateRect(GetDlgItem(window, place.id), nullptr, TRUE);
}

void FitStatusWindows(HWND window) {
    HDC dc = GetDC(window);
    HGDIOBJ old = statusFont ? SelectObject(dc, statusFont) : nullptr;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
    PlaceStatusWindows(window, metrics.tmMaxCharWidth, metrics.tmHeight + metrics.tmExternalLeading);
}
