#include "dialogs.h"
#include "engine/position/options.h"
#include "resource.h"

namespace {

// A moves button is 100 + moves, a time button 300 + minutes.
constexpr int MOVES_BUTTON_BASE = 100;
constexpr int MINUTES_BUTTON_BASE = 300;

int workingMoves;
int workingMinutes;

// Marks the button of value among first..last; a value without a button
// (35 moves from a saved game, say) leaves the whole row unmarked.
void MarkRow(HWND dialog, int first, int last, int base, int value) {
    int id = value >= first - base && value <= last - base ? base + value : 0;
    CheckRadioButton(dialog, first, last, id);
}

INT_PTR CALLBACK TimeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        workingMoves = options.tcMoves;
        workingMinutes = options.tcMinutes;
        MarkRow(dialog, IDC_MOVES_1, IDC_MOVES_60, MOVES_BUTTON_BASE, workingMoves);
        MarkRow(dialog, IDC_MINUTES_5, IDC_MINUTES_600, MINUTES_BUTTON_BASE, workingMinutes);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        switch (id) {
        case IDC_MOVES_1:
        case IDC_MOVES_10:
        case IDC_MOVES_20:
        case IDC_MOVES_40:
        case IDC_MOVES_60:
            workingMoves = id - MOVES_BUTTON_BASE;
            CheckRadioButton(dialog, IDC_MOVES_1, IDC_MOVES_60, id);
            return TRUE;
        case IDC_MINUTES_5:
        case IDC_MINUTES_15:
        case IDC_MINUTES_30:
        case IDC_MINUTES_60:
        case IDC_MINUTES_600:
            workingMinutes = id - MINUTES_BUTTON_BASE;
            CheckRadioButton(dialog, IDC_MINUTES_5, IDC_MINUTES_600, id);
            return TRUE;
        case IDOK:
            options.tcMinutes = workingMinutes;
            options.tcMoves = workingMoves;
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

}  // namespace

int AskTimeLimits(HWND window) {
    // -1: the dialog could not be made, which set nothing.
    return DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_TIME_LIMITS), window, TimeDialogProc, 0) == 1;
}
