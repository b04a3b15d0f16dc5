/*
 * Turns a search score into a share of the bar, keeps that share in whiteShare, and paints from it
 * whenever the board is drawn.
 */
#include "evaluation_bar.h"

#include <cmath>

#include "engine/position/board.h"
#include "game/move_judgement.h"
#include "layout.h"

bool evaluationBarShown = false;
double whiteShare = 0.5;

namespace {
constexpr COLORREF BAR_WHITE = 0x00FFFFFF;
constexpr COLORREF BAR_BLACK = 0x00303030;
// A change smaller than a pixel's worth of a tall bar is not repainted.
constexpr double SHARE_STEP = 0.002;
}  // namespace

double WhiteShareOfScore(int score, int side) {
    // The score counts for side, so Black's +100 becomes -100 for White.
    const int white = side == WHITE ? score : -score;
    if (IsMateScore(white)) return white > 0 ? 1.0 : 0.0;
    return 0.5 + 0.5 * WinningChances(white);
}

void DrawEvaluationBar(HDC dc, int reversed) {
    if (!evaluationBarShown) return;
    const RECT bar = EvaluationBarRect();
    const int height = bar.bottom - bar.top;
    // Rounded once, with black taking the rest: at height 400 a share of 0.6 gives 240 and 160,
    // without gap or overlap.
    const int white = static_cast<int>(std::lround(height * whiteShare));
    RECT whitePart = bar, blackPart = bar;
    if (reversed) {
        whitePart.bottom = bar.top + white;
        blackPart.top = whitePart.bottom;
    } else {
        whitePart.top = bar.bottom - white;
        blackPart.bottom = whitePart.top;
    }
    HBRUSH whiteBrush = CreateSolidBrush(BAR_WHITE);
    HBRUSH blackBrush = CreateSolidBrush(BAR_BLACK);
    FillRect(dc, &whitePart, whiteBrush);
    FillRect(dc, &blackPart, blackBrush);
    FrameRect(dc, &bar, blackBrush);
    DeleteObject(whiteBrush);
    DeleteObject(blackBrush);
}

void SetWhiteShare(HWND window, double share) {
    // A skipped share is not stored, so small steps add up: from 0.500, 0.501 is dropped but 0.503
    // then repaints.
    if (std::fabs(share - whiteShare) < SHARE_STEP) return;
    whiteShare = share;
    const RECT bar = EvaluationBarRect();
    InvalidateRect(window, &bar, FALSE);
}
