#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/options.h"
#include "game/ini_number.h"
#include "game/stats_text.h"
#include "resource.h"
#include "settings_file.h"

HWND statsWindow = nullptr;

namespace {

// The value fields start with a blank instead of their template placeholder.
constexpr int statsValueFields[] = {IDC_STATS_DEPTH,     IDC_STATS_POSITION, IDC_STATS_NODES,
                                    IDC_STATS_BEST_LINE, IDC_STATS_SCORE,    IDC_STATS_RATE};

// Where the user last left the window, kept in chess.ini from one run to
// the next.
POINT lastPlace;
bool placeKept = false;
// While the window is put in its place, its moves are not the user's.
bool placing = false;
// Inside the modal loop of a drag the place is written once, at its end.
bool dragging = false;

constexpr const char* WINDOWS_SECTION = "Windows";
constexpr const char* LEFT_KEY = "StatsLeft";
constexpr const char* TOP_KEY = "StatsTop";
// Screen coordinates: negative left of or above the main screen.
constexpr int FARTHEST_COORDINATE = 99999;
constexpr int NUMBER_TEXT_SIZE = 16;

bool ReadCoordinate(const char* key, int& value) {
    char text[NUMBER_TEXT_SIZE] = "";
    ReadSetting(WINDOWS_SECTION, key, "", text, sizeof text);
    return ReadIniNumber(text, -FARTHEST_COORDINATE, FARTHEST_COORDINATE, value);
}

void WriteCoordinate(const char* key, int value) {
    char text[NUMBER_TEXT_SIZE];
    FormatIniNumber(value, text, sizeof text);
    WriteSetting(WINDOWS_SECTION, key, text);
}

void KeepPlace(HWND stats) {
    RECT own;
    GetWindowRect(stats, &own);
    lastPlace = POINT{own.left, own.top};
    placeKept = true;
    SaveStatsPlace();
}

// A kept place on no screen now (a monitor unplugged) would hide the window.
bool OnSomeScreen(HWND stats, POINT place) {
    RECT own;
    GetWindowRect(stats, &own);
    RECT there = {place.x, place.y, place.x + own.right - own.left, place.y + own.bottom - own.top};
    return MonitorFromRect(&there, MONITOR_DEFAULTTONULL) != nullptr;
}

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
    case WM_ENTERSIZEMOVE:
        dragging = true;
        return FALSE;
    case WM_EXITSIZEMOVE:
        dragging = false;
        KeepPlace(dialog);
        return FALSE;
    case WM_MOVE:
        if (!placing && !dragging) KeepPlace(dialog);
        return FALSE;
    case WM_DESTROY:
        dragging = false;
        KeepPlace(dialog);
        statsWindow = nullptr;
        options.statsShown = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

HWND OpenStatsWindow(HWND window) {
    placing = true;
    statsWindow = CreateDialogParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_STATS), window, StatsDialogProc, 0);
    if (statsWindow) {
        POINT place = placeKept && OnSomeScreen(statsWindow, lastPlace) ? lastPlace : PlaceBeside(window, statsWindow);
        SetWindowPos(statsWindow, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placing = false;
    return statsWindow;
}

void LoadStatsPlace() {
    int left = 0, top = 0;
    placeKept = ReadCoordinate(LEFT_KEY, left) && ReadCoordinate(TOP_KEY, top);
    if (placeKept) lastPlace = POINT{left, top};
}

void SaveStatsPlace() {
    // Until the window has had a place there is nothing to keep, and a file
    // without the section stays without it.
    if (!placeKept) return;
    WriteCoordinate(LEFT_KEY, static_cast<int>(lastPlace.x));
    WriteCoordinate(TOP_KEY, static_cast<int>(lastPlace.y));
}

// The depth with its bound mark, the score and the line, as the window shows them.
void ShowSearchLine(const Position& root, const SearchLine& line) {
    if (!statsWindow) return;
    StatsLineText text;
    FormatStatsLine(root, line, text);
    SetDlgItemTextA(statsWindow, IDC_STATS_DEPTH, text.depth);
    SetDlgItemTextA(statsWindow, IDC_STATS_SCORE, text.score);
    SetDlgItemTextA(statsWindow, IDC_STATS_BEST_LINE, text.line);
}
