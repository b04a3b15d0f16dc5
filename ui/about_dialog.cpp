/*
 * Fills the about box's caption, version and build texts from strings fixed at compile time, then
 * runs it as a modal dialog until OK or the close command ends it.
 */
#include "chess_version.h"
#include "dialogs.h"
#include "resource.h"

namespace {

constexpr const char* TITLE = "Chess " CHESS_VERSION_TEXT;
constexpr const char* VERSION_LABEL = "Version " CHESS_VERSION_TEXT;
// The day this source was compiled: a build that reuses its object file keeps the earlier day.
constexpr const char* BUILD_LABEL = "Built " __DATE__;

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(dialog, TITLE);
        SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, VERSION_LABEL);
        SetDlgItemTextA(dialog, IDC_ABOUT_BUILD, BUILD_LABEL);
        return TRUE;
    case WM_COMMAND:
        // OK, and the close command, which arrives as IDCANCEL.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowAbout(HWND window) {
    DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDialogProc, 0);
}
