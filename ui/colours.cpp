/*
 * Keeps the interface colours in globals and ties each to its settings key, dialog title, menu
 * command and default through one table. Loading, saving and resetting walk that table, and the
 * dialog searches it for the colour to edit. The dialog tracks a palette button and writes the
 * global only on OK; repainting is left to the caller.
 */
#include "colours.h"

#include <cstdio>

#include "colour_text.h"
#include "dialogs.h"
#include "resource.h"
#include "settings_file.h"

COLORREF backgroundColor;
COLORREF blackSquareColor;
COLORREF whiteSquareColor;
COLORREF blackPieceColor;
COLORREF whitePieceColor;
COLORREF textColor;
COLORREF lastMoveColor;
COLORREF checkColor;
COLORREF arrowColor;

namespace {

// One row per colour. value points at the live global, so a write through it changes the colour in
// use.
struct ColourSetting {
    COLORREF* value;
    const char* key;
    const char* title;
    int command;
    COLORREF defaultValue;
};

// In the order of the INI file. The first row also serves any command the
// table does not name.
constexpr ColourSetting colourSettings[] = {
    {&backgroundColor, "BackGround", "Window background color", IDM_BACKGROUND_COLOR, 0x00408080},
    {&blackSquareColor, "BlackSquare", "Black square color", IDM_BLACK_SQUARE_COLOR, 0x00008000},
    {&whiteSquareColor, "WhiteSquare", "White square color", IDM_WHITE_SQUARE_COLOR, 0x00C0C0C0},
    {&blackPieceColor, "BlackPiece", "Black piece color", IDM_BLACK_PIECE_COLOR, 0x000000FF},
    {&whitePieceColor, "WhitePiece", "White piece color", IDM_WHITE_PIECE_COLOR, 0x00FFFFFF},
    {&textColor, "Text", "Text color", IDM_TEXT_COLOR, 0x00000000},
    // Yellow and pink read on both default squares and on both piece colours.
    {&lastMoveColor, "LastMove", "Last move color", IDM_LAST_MOVE_COLOR, 0x0000FFFF},
    {&checkColor, "Check", "Check color", IDM_CHECK_COLOR, 0x00FF00FF},
    // Blue, as lichess draws its arrows: on neither square nor piece colour.
    {&arrowColor, "Arrow", "Arrow color", IDM_ARROW_COLOR, 0x00FF0000},
};

// Radio button IDC_COLOUR_FIRST + i shows palette[i].
constexpr COLORREF palette[IDC_COLOUR_LAST - IDC_COLOUR_FIRST + 1] = {
    0x00000000, 0x00FF0000, 0x0000FF00, 0x00FFFF80, 0x000000FF, 0x00FF00FF, 0x0000FFFF, 0x00C0C0C0,
    0x007F7F7F, 0x00800000, 0x00008000, 0x00FFFF00, 0x00000080, 0x008000FF, 0x00408080, 0x00FFFFFF,
};

const ColourSetting& SettingOfCommand(int command) {
    for (const ColourSetting& setting : colourSettings)
        if (setting.command == command) return setting;
    return colourSettings[0];
}

// The colour being edited and the button chosen, kept here between the dialog's messages and set
// afresh by WM_INITDIALOG.
COLORREF* colourTarget;
int colourSelection;

INT_PTR CALLBACK ColourDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const ColourSetting& setting = SettingOfCommand(static_cast<int>(lParam));
        colourTarget = setting.value;
        SetDlgItemTextA(dialog, IDC_COLOUR_TITLE, setting.title);
        colourSelection = PaletteIdOfColour(*colourTarget);
        CheckRadioButton(dialog, IDC_COLOUR_FIRST, IDC_COLOUR_LAST, colourSelection);
        SetFocus(GetDlgItem(dialog, colourSelection));
        // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its default
        // control.
        return FALSE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= IDC_COLOUR_FIRST && id <= IDC_COLOUR_LAST) {
            // Picking a button is only remembered, so Cancel has nothing to undo.
            colourSelection = id;
            CheckRadioButton(dialog, IDC_COLOUR_FIRST, IDC_COLOUR_LAST, id);
            return TRUE;
        }
        if (id == IDC_COLOUR_OK) {
            *colourTarget = ColourOfPaletteId(colourSelection);
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (id == IDC_COLOUR_CANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

// The default arrow colour 0x00FF0000 is palette[1], so it gives IDC_COLOUR_FIRST + 1. A colour
// the palette lacks, which the settings file may hold, gives the last button.
int PaletteIdOfColour(COLORREF colour) {
    for (int i = 0; i <= IDC_COLOUR_LAST - IDC_COLOUR_FIRST; ++i)
        if (palette[i] == colour) return IDC_COLOUR_FIRST + i;
    return IDC_COLOUR_LAST;
}

COLORREF ColourOfPaletteId(int id) {
    // Keeps the index inside the palette; any other id gives red, as the low byte of a COLORREF is
    // red.
    if (id < IDC_COLOUR_FIRST || id > IDC_COLOUR_LAST) return 0x000000FF;
    return palette[id - IDC_COLOUR_FIRST];
}

void ResetColours() {
    for (const ColourSetting& setting : colourSettings) *setting.value = setting.defaultValue;
}

void LoadColours(const char* section) {
    // Defaults come first, so a key that is missing or refused keeps its own. The fallback text
    // "Default" is refused too, as it is not all hexadecimal digits.
    ResetColours();
    for (const ColourSetting& setting : colourSettings) {
        char text[30];
        ReadSetting(section, setting.key, "Default", text, sizeof text);
        uint32_t value;
        if (ReadColourValue(text, value)) *setting.value = value;
    }
}

void SaveColours(const char* section) {
    for (const ColourSetting& setting : colourSettings) {
        char text[16];
        // Eight digits, the longest text ReadColourValue accepts: 0x00408080 is written as
        // 00408080 and reads back unchanged.
        std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(*setting.value));
        WriteSetting(section, setting.key, text);
    }
}

// The command travels as the dialog's lParam to pick the table row, and the value given to
// EndDialog comes back: 1 for OK, 0 for Cancel.
int ChooseColour(HWND owner, int command) {
    // -1: the dialog could not be made, which chose nothing.
    return DialogBoxParamA(InstanceOf(owner), MAKEINTRESOURCEA(IDD_COLOUR), owner, ColourDialogProc, command) == 1;
}
