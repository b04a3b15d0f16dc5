#include "dialogs.h"
#include "engine/position/options.h"
#include "game/ini_number.h"
#include "game/time_control.h"
#include "message_box.h"
#include "resource.h"

namespace {

// A moves button is 100 + moves, a time button 300 + minutes.
constexpr int MOVES_BUTTON_BASE = 100;
constexpr int MINUTES_BUTTON_BASE = 300;
constexpr int NUMBER_TEXT = 8;

// The increment presets in the order of their buttons, as players name them.
constexpr struct { int minutes, increment; } presets[] = {{1, 0}, {3, 2}, {5, 0}, {5, 3}, {10, 5}, {15, 10}, {30, 0}};
static_assert(sizeof presets / sizeof presets[0] == IDC_PRESET_LAST - IDC_PRESET_FIRST + 1, "a button per preset");

int workingMoves;
int workingMinutes;
// The increment button marked, or 0 while a moves control is chosen.
int workingPreset;

// Marks the button of value among first..last; a value without a button
// (35 moves from a saved game, say) leaves the whole row unmarked.
void MarkRow(HWND dialog, int first, int last, int base, int value) {
    int id = value >= first - base && value <= last - base ? base + value : 0;
    CheckRadioButton(dialog, first, last, id);
}

void MarkPreset(HWND dialog, int id) {
    workingPreset = id;
    CheckRadioButton(dialog, IDC_PRESET_FIRST, IDC_PRESET_CUSTOM, id);
    // A moves control and an increment are one choice or the other.
    if (id) {
        CheckRadioButton(dialog, IDC_MOVES_1, IDC_MOVES_60, 0);
        CheckRadioButton(dialog, IDC_MINUTES_5, IDC_MINUTES_600, 0);
    }
}

// The preset of the control in force; custom for another whole-game control.
int PresetOf(const TimeControl& control) {
    if (control.moves != 0) return 0;
    for (int i = 0; i <= IDC_PRESET_LAST - IDC_PRESET_FIRST; i++)
        if (60 * presets[i].minutes == control.seconds && presets[i].increment == control.increment)
            return IDC_PRESET_FIRST + i;
    return IDC_PRESET_CUSTOM;
}

void ShowCustom(HWND dialog, const TimeControl& control) {
    const bool whole = control.moves == 0;
    char text[NUMBER_TEXT];
    FormatIniNumber(whole ? (control.seconds + 59) / 60 : 5, text, sizeof text);
    SetDlgItemTextA(dialog, IDC_CUSTOM_MINUTES, text);
    FormatIniNumber(whole ? control.increment : 3, text, sizeof text);
    SetDlgItemTextA(dialog, IDC_CUSTOM_INCREMENT, text);
}

// The custom minutes and seconds typed; false, with a box saying what is
// wanted and the dialog left open, for anything else.
bool ReadCustom(HWND dialog, TimeControl& control) {
    char minutes[NUMBER_TEXT] = "", increment[NUMBER_TEXT] = "";
    GetDlgItemTextA(dialog, IDC_CUSTOM_MINUTES, minutes, sizeof minutes);
    GetDlgItemTextA(dialog, IDC_CUSTOM_INCREMENT, increment, sizeof increment);
    int m = 0, s = 0;
    if (!ReadIniNumber(minutes, 1, MOST_CONTROL_SECONDS / 60, m) ||
        !ReadIniNumber(increment, 0, MOST_INCREMENT_SECONDS, s)) {
        CentredMessageBox(dialog, "Type the minutes (1 to 1666) and the seconds per move (0 to 3600).",
                          "Set Time Limits", MB_ICONWARNING | MB_OK);
        return false;
    }
    control = TimeControl{0, 60 * m, s};
    return true;
}

// OK: the control chosen goes into the options; false keeps the dialog open.
bool StoreChoice(HWND dialog) {
    TimeControl control{workingMoves, 60 * workingMinutes, 0};
    if (workingPreset == IDC_PRESET_CUSTOM) {
        if (!ReadCustom(dialog, control)) return false;
    } else if (workingPreset) {
        const auto& preset = presets[workingPreset - IDC_PRESET_FIRST];
        control = TimeControl{0, 60 * preset.minutes, preset.increment};
    }
    SetTimeControl(control);
    return true;
}

INT_PTR CALLBACK TimeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const TimeControl control = CurrentTimeControl();
        workingMoves = control.moves > 0 ? control.moves : 60;
        workingMinutes = control.moves > 0 ? control.seconds / 60 : 5;
        if (control.moves > 0) {
            MarkRow(dialog, IDC_MOVES_1, IDC_MOVES_60, MOVES_BUTTON_BASE, workingMoves);
            MarkRow(dialog, IDC_MINUTES_5, IDC_MINUTES_600, MINUTES_BUTTON_BASE, workingMinutes);
        }
        ShowCustom(dialog, control);
        MarkPreset(dialog, PresetOf(control));
        return TRUE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        switch (id) {
        case IDC_MOVES_1:
        case IDC_MOVES_10:
        case IDC_MOVES_20:
        case IDC_MOVES_40:
        case IDC_MOVES_60:
            workingMoves = id - MOVES_BUTTON_BASE;
            MarkPreset(dialog, 0);
            MarkRow(dialog, IDC_MOVES_1, IDC_MOVES_60, MOVES_BUTTON_BASE, workingMoves);
            MarkRow(dialog, IDC_MINUTES_5, IDC_MINUTES_600, MINUTES_BUTTON_BASE, workingMinutes);
            return TRUE;
        case IDC_MINUTES_5:
        case IDC_MINUTES_15:
        case IDC_MINUTES_30:
        case IDC_MINUTES_60:
        case IDC_MINUTES_600:
            workingMinutes = id - MINUTES_BUTTON_BASE;
            MarkPreset(dialog, 0);
            MarkRow(dialog, IDC_MOVES_1, IDC_MOVES_60, MOVES_BUTTON_BASE, workingMoves);
            MarkRow(dialog, IDC_MINUTES_5, IDC_MINUTES_600, MINUTES_BUTTON_BASE, workingMinutes);
            return TRUE;
        case IDOK:
            if (StoreChoice(dialog)) EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            // Typing in the custom boxes chooses custom.
            if (id >= IDC_PRESET_FIRST && id <= IDC_PRESET_CUSTOM) {
                MarkPreset(dialog, id);
                return TRUE;
            }
            if ((id == IDC_CUSTOM_MINUTES || id == IDC_CUSTOM_INCREMENT) && HIWORD(wParam) == EN_SETFOCUS) {
                MarkPreset(dialog, IDC_PRESET_CUSTOM);
                return TRUE;
            }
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
