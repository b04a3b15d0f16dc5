/*
 * Asks for a whole number in a modal dialog. AskNumber puts the title, the starting value and the
 * range into file-level variables, the dialog procedure reads them, and ParseNumber checks what
 * was typed when OK is pressed. Only an accepted number overwrites the value, so after Cancel
 * AskNumber returns the one it was given.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dialogs.h"
#include "message_box.h"
#include "resource.h"

namespace {

char numberDialogTitle[40];
int numberDialogValue;
// Used only in the warning's text: a number outside these bounds is still accepted here, and
// CommandAskOption clamps it afterwards.
int numberDialogLowest;
int numberDialogHighest;

// A signed decimal number in 32 bits, blanks around it allowed, nothing
// else: "12abc", "" and numbers out of range are refused.
int ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    // strtol never clears errno, so an ERANGE left from earlier would refuse a good number.
    errno = 0;
    long number = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || number < INT_MIN || number > INT_MAX) return 0;
    end += std::strspn(end, " \t");
    if (*end != '\0') return 0;
    value = static_cast<int>(number);
    return 1;
}

INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_NUMBER_TITLE, numberDialogTitle);
        SetDlgItemInt(dialog, IDC_NUMBER_VALUE, static_cast<UINT>(numberDialogValue), TRUE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Longer than any 32-bit number: refused like any other non-number.
            char text[24];
            HWND field = GetDlgItem(dialog, IDC_NUMBER_VALUE);
            int value;
            // A longer text would be cut to 23 characters by the call below, and what is left
            // could pass as a number.
            if (GetWindowTextLengthA(field) < static_cast<int>(sizeof text)) {
                GetWindowTextA(field, text, sizeof text);
                if (ParseNumber(text, value)) {
                    numberDialogValue = value;
                    EndDialog(dialog, 1);
                    return TRUE;
                }
            }
            // The text typed stays, to be mended rather than typed again.
            char wanted[64];
            // Two numbers of up to 11 characters each make at most 53 bytes with the terminator.
            wsprintfA(wanted, "Type a whole number from %d to %d.", numberDialogLowest, numberDialogHighest);
            CentredMessageBox(dialog, wanted, numberDialogTitle, MB_ICONWARNING | MB_OK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int AskNumber(HWND window, const char* title, int value, int lowest, int highest) {
    lstrcpynA(numberDialogTitle, title, sizeof numberDialogTitle);
    numberDialogValue = value;
    numberDialogLowest = lowest;
    numberDialogHighest = highest;
    DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_NUMBER), window, NumberDialogProc, 0);
    return numberDialogValue;
}
