#include "promotion.h"

#include "engine/position/board.h"
#include "resource.h"
#include "window_state.h"

int promotionChoice = QUEEN;

namespace {

// Button id - 98 is the piece code: 100 KNIGHT .. 103 QUEEN.
constexpr int BUTTON_TO_PIECE = IDC_PROMOTE_KNIGHT - KNIGHT;
static_assert(IDC_PROMOTE_QUEEN - BUTTON_TO_PIECE == QUEEN, "promotion buttons out of order");

INT_PTR CALLBACK PromotionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        promotionChoice = QUEEN;
        CheckRadioButton(dialog, IDC_PROMOTE_KNIGHT, IDC_PROMOTE_QUEEN, IDC_PROMOTE_QUEEN);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= IDC_PROMOTE_KNIGHT && id <= IDC_PROMOTE_QUEEN) {
            promotionChoice = id - BUTTON_TO_PIECE;
            CheckRadioButton(dialog, IDC_PROMOTE_KNIGHT, IDC_PROMOTE_QUEEN, id);
            return TRUE;
        }
        if (id == IDOK) {
            EndDialog(dialog, promotionChoice);
            return TRUE;
        }
        // Escape (IDCANCEL) leaves the dialog open: a piece must be chosen.
        return FALSE;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            EndDialog(dialog, promotionChoice);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int AskPromotion(HWND window) {
    INT_PTR piece = DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_PROMOTION), window, PromotionDialogProc, 0);
    // Should the dialog fail to open, the promotion is to a queen.
    return piece >= KNIGHT && piece <= QUEEN ? static_cast<int>(piece) : QUEEN;
}
