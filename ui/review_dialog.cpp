#include <cstdio>

#include "dialogs.h"
#include "engine/position/board.h"
#include "engine/position/notation.h"
#include "resource.h"

namespace {

// One line per move of the Game List; White is taken to have moved first.
void FillReviewList(HWND list) {
    for (int i = 1; i <= gamePosition.movesPlayed; ++i) {
        const GameEntry& entry = gamePosition.gameList[i];
        const FormattedMove move = FormatMove(gamePosition, MoveFrom(entry.move), MoveTo(entry.move), 0);
        char line[80];
        std::snprintf(line, sizeof line, "%4d-%c\t%5s\t%-5d\t%-2d\t%-5d", (i + 1) / 2, i % 2 ? 'w' : 'b', move.text,
                      static_cast<int>(entry.score), static_cast<int>(entry.depth), static_cast<int>(entry.time));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    // The list was created with redrawing off so that it draws once, complete.
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

INT_PTR CALLBACK ReviewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillReviewList(GetDlgItem(dialog, IDC_REVIEW_LIST));
        return TRUE;
    case WM_COMMAND:
        // Enter ends with 1, the close command (and Escape) with 0.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam) == IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowReview(HWND window) {
    DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_REVIEW), window, ReviewDialogProc, 0);
}
