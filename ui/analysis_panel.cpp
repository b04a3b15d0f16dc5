/*
 * Keeps one static control at the top of the side panel for the engine's lines: created hidden and
 * without a size, then placed by the layout's rectangle, shown or hidden by its row count and
 * filled as plain text. Placing it or setting its text does nothing while the control does not
 * exist.
 */
#include "analysis_panel.h"

#include "layout.h"
#include "move_list.h"
#include "resource.h"

void CreateAnalysisPanel(HWND window, HINSTANCE instance) {
    // Rows wider than the panel are cut, not wrapped into the next row.
    CreateWindowExA(0, "Static", "", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ANALYSIS_PANEL)), instance, nullptr);
    PlaceAnalysisPanel(window);
}

void PlaceAnalysisPanel(HWND window) {
    HWND panel = GetDlgItem(window, IDC_ANALYSIS_PANEL);
    if (!panel) return;
    const RECT place = AnalysisPanelRect(window);
    MoveWindow(panel, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    SendMessageA(panel, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
}

// The row count is stored first, so that both layouts that follow work with the new height.
void ShowAnalysisPanel(HWND window, int rows) {
    analysisPanelLines = rows;
    PlaceAnalysisPanel(window);
    PlaceMoveList(window);
    if (HWND panel = GetDlgItem(window, IDC_ANALYSIS_PANEL)) ShowWindow(panel, rows > 0 ? SW_SHOWNA : SW_HIDE);
}

void SetAnalysisPanelText(HWND window, const std::string& text) {
    HWND panel = GetDlgItem(window, IDC_ANALYSIS_PANEL);
    if (!panel) return;
    // Set only when it changed, so that the panel does not flicker.
    char shown[2048];
    GetWindowTextA(panel, shown, sizeof shown);
    if (text != shown) SetWindowTextA(panel, text.c_str());
}
