// The modal dialogs of the menu commands and the modeless statistics window.
// (The promotion dialog lives with the turn protocol.)
#pragma once

#include <windows.h>

// The module whose resources window was created from; dialogs load from it.
inline HINSTANCE InstanceOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

// Number entry: returns the number typed, or value when cancelled. Text that
// is no number gets a box asking for one from lowest to highest, the range the
// caller brings a number into.
int AskNumber(HWND window, const char* title, int value, int lowest, int highest);

// Time limits: 1 when OK stored a new time control in the options, else 0.
int AskTimeLimits(HWND window);

// The list of the moves played.
void ShowReview(HWND window);

// Creates the modeless statistics window where it was last left, else
// beside window; stores it in statsWindow and returns it. Its close command
// destroys it; on destruction statsWindow becomes null and
// options.statsShown 0.
HWND OpenStatsWindow(HWND window);
// The statistics window, null while closed.
extern HWND statsWindow;
// Where the statistics window was last left, in the [Windows] section of
// chess.ini (StatsLeft, StatsTop): read at start-up, written whenever it
// moves and at the end. A place on no screen now is not used.
void LoadStatsPlace();
void SaveStatsPlace();

void ShowAbout(HWND window);
