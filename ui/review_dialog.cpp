#include <cstdio>

#include "dialogs.h"
#include "engine/position/board.h"
#include "engine/position/notation.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "resource.h"

namespace {

// One line per move of the Game List; White is taken to have moved first.
// A move the game's analysis judged carries its mark.
void FillReviewList(HWND list) {
    ReplayGame(gamePosition);
    const GameAnalysis analysis = MatchGameAnalysis(gamePosition);
    for (int i = 1; i <= gamePosition.movesPlayed; ++i) {
        const GameEntry& entry = gamePosition.gameList[i];
        const FormattedMove move = FormatMove(gamePosition, MoveFrom(entry.move), MoveTo(entry.move), 0);
        const char* mark =
            i <= static_cast<int>(analysis.judgements.size()) ? JudgementMark(analysis.judgements[i - 1]) : "";
        char line[80];
        std::snprintf(line, sizeof line, "%4d-%c\t%5s%s\t%-5d\t%-2d\t%-5d", (i + 1) / 2, i % 2 ? 'w' : 'b', move.text,
                      mark, static_cast<int>(entry.score), static_cast<int>(entry.depth), static_cast<int>(entry.time));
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
