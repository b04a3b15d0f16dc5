#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/options.h"
#include "game/stats_text.h"
#include "resource.h"

HWND statsWindow = nullptr;

namespace {

// The value fields start with a blank instead of their template placeholder.
constexpr int statsValueFields[] = {IDC_STATS_DEPTH,     IDC_STATS_POSITION, IDC_STATS_NODES,
                                    IDC_STATS_BEST_LINE, IDC_STATS_SCORE,    IDC_STATS_RATE};

// Where the user last left the window, for as long as the program runs.
POINT lastPlace;
bool placeKept = false;

// Beside the main window, on its right, or on its left when the right has no
// room on the screen, so that it never covers the board.
POINT PlaceBeside(HWND window, HWND stats) {
    RECT main, own, screen;
    GetWindowRect(window, &main);
    GetWindowRect(stats, &own);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    int width = own.right - own.left;
    POINT place = {main.right, main.top};
    if (place.x + width > screen.right && main.left - width >= screen.left) place.x = main.left - width;
    return place;
}

INT_PTR CALLBACK StatsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (int field : statsValueFields) SetDlgItemTextA(dialog, field, " ");
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            DestroyWindow(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY: {
        RECT own;
        GetWindowRect(dialog, &own);
        lastPlace = POINT{own.left, own.top};
        placeKept = true;
        statsWindow = nullptr;
        options.statsShown = 0;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

HWND OpenStatsWindow(HWND window) {
    statsWindow = CreateDialogParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_STATS), window, StatsDialogProc, 0);
    if (statsWindow) {
        POINT place = placeKept ? lastPlace : PlaceBeside(window, statsWindow);
        SetWindowPos(statsWindow, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return statsWindow;
}

// The depth with its bound mark, the score and the line, as the window shows them.
void ShowSearchLine(const SearchLine& line) {
    if (!statsWindow) return;
    StatsLineText text;
    FormatStatsLine(line, text);
    SetDlgItemTextA(statsWindow, IDC_STATS_DEPTH, text.depth);
    SetDlgItemTextA(statsWindow, IDC_STATS_SCORE, text.score);
    SetDlgItemTextA(statsWindow, IDC_STATS_BEST_LINE, text.line);
}
