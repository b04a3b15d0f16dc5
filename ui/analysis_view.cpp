/*
 * Turns the game's kept analysis into a graph, a summary for each side and, during a run, a
 * progress row with a cancel button. RefreshAnalysisView and ShowAnalysisProgress change the
 * shared state; AnalysisViewHeight and PlaceAnalysisView derive the layout from it, and PaintGraph
 * draws from it. Changing the state does not move the controls, so the caller has to lay the panel
 * out again when the height differs. A click on the graph is stored as a ply and announced to the
 * parent window, which can read it through GraphPickedPly.
 */
#include "analysis_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "browse_state.h"
#include "engine/position/board.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "layout.h"
#include "resource.h"

namespace {
constexpr const char* GRAPH_CLASS = "ChessEvalGraph";
// Heights at 1x: the progress bar's row, the graph, the summary's four lines.
constexpr int PROGRESS_ROW_HEIGHT = 22;
constexpr int GRAPH_HEIGHT = 64;
constexpr int SUMMARY_HEIGHT = 56;
// "Cancel" takes this share of the row, in thirds.
constexpr int CANCEL_THIRDS = 1;
// The graph's scale: 10 pawns either way; a mate lies at its end.
constexpr int GRAPH_CLIP = 1000;
constexpr COLORREF GRAPH_BLACK_SHARE = RGB(0x40, 0x40, 0x40);
constexpr COLORREF GRAPH_WHITE_SHARE = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF GRAPH_MIDDLE = RGB(0x90, 0x90, 0x90);
constexpr COLORREF GRAPH_SHOWN = RGB(0xE6, 0x9F, 0x00);

// What the view shows: the positions' scores from White's side, the
// summary's text, and the analysis's progress (total 0: none runs).
std::vector<int> graphScores;
std::string summaryText;
int progressTotal = 0;
// -1 until the first click on the graph.
int pickedPly = -1;

// A single score is a lone point with no ply to span, so the graph needs two: the start and one
// ply.
bool HasGraph() { return graphScores.size() >= 2; }

// Maps a score to a row, White's best at the top: in a height of 64, 0 gives 32, 500 gives 32 -
// 500 * 32 / 1000 = 16, and 1000 or a mate for White gives 0.
int GraphY(int score, int height) {
    const int clipped =
        IsMateScore(score) ? (score > 0 ? GRAPH_CLIP : -GRAPH_CLIP) : std::clamp(score, -GRAPH_CLIP, GRAPH_CLIP);
    return height / 2 - clipped * (height / 2) / GRAPH_CLIP;
}

// Spreads the plies from the first pixel column to the last: with 40 plies and a width of 201, ply
// 10 lies at 10 * 200 / 40 = 50 and ply 40 at 200. No plies gives 0 instead of a division by zero.
int GraphX(int ply, int plies, int width) { return plies > 0 ? ply * (width - 1) / plies : 0; }

void PaintGraph(HWND graph) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(graph, &paint);
    RECT client;
    GetClientRect(graph, &client);
    HBRUSH dark = CreateSolidBrush(GRAPH_BLACK_SHARE);
    FillRect(dc, &client, dark);
    DeleteObject(dark);
    const int width = client.right, height = client.bottom;
    if (HasGraph() && width > 1 && height > 1) {
        const int plies = static_cast<int>(graphScores.size()) - 1;
        std::vector<POINT> points;
        // The two bottom corners close the polygon, so that the area under the curve is filled.
        points.push_back({0, height});
        for (int i = 0; i <= plies; i++) points.push_back({GraphX(i, plies, width), GraphY(graphScores[i], height)});
        points.push_back({width - 1, height});
        HBRUSH light = CreateSolidBrush(GRAPH_WHITE_SHARE);
        HPEN edge = CreatePen(PS_SOLID, 1, GRAPH_WHITE_SHARE);
        HGDIOBJ oldBrush = SelectObject(dc, light);
        HGDIOBJ oldPen = SelectObject(dc, edge);
        Polygon(dc, points.data(), static_cast<int>(points.size()));
        HPEN middle = CreatePen(PS_DOT, 1, GRAPH_MIDDLE);
        SelectObject(dc, middle);
        MoveToEx(dc, 0, height / 2, nullptr);
        LineTo(dc, width, height / 2);
        // The position shown, or the game's own at its end.
        const int shown = browsedPly >= 0 && browsedPly <= plies ? browsedPly : plies;
        HPEN marker = CreatePen(PS_SOLID, 1, GRAPH_SHOWN);
        SelectObject(dc, marker);
        MoveToEx(dc, GraphX(shown, plies, width), 0, nullptr);
        LineTo(dc, GraphX(shown, plies, width), height);
        // The pens and the brush must leave the device context before they are deleted: GDI does
        // not delete an object that is still selected.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(marker);
        DeleteObject(middle);
        DeleteObject(edge);
        DeleteObject(light);
    }
    EndPaint(graph, &paint);
}

void OnGraphClick(HWND graph, int x) {
    if (!HasGraph()) return;
    RECT client;
    GetClientRect(graph, &client);
    const int plies = static_cast<int>(graphScores.size()) - 1;
    const int width = client.right > 1 ? client.right - 1 : 1;
    // Rounds to the nearest ply, the inverse of GraphX: with 40 plies and a client width of 201, x
    // = 52 gives (2080 + 100) / 200 = 10 and x = 53 gives 11.
    pickedPly = std::clamp((x * plies + width / 2) / width, 0, plies);
    // SendMessage returns after the parent has handled the click, so pickedPly must be set before
    // it.
    SendMessageA(GetParent(graph), WM_COMMAND, MAKEWPARAM(IDC_EVAL_GRAPH, 0), reinterpret_cast<LPARAM>(graph));
}

LRESULT CALLBACK GraphProc(HWND graph, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintGraph(graph);
        return 0;
    case WM_ERASEBKGND:
        // Reported as erased, since PaintGraph covers the whole client area; erasing first would
        // flicker.
        return 1;
    case WM_LBUTTONDOWN:
        OnGraphClick(graph, static_cast<short>(LOWORD(lParam)));
        return 0;
    default:
        return DefWindowProcA(graph, message, wParam, lParam);
    }
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string SideSummaryText(const char* side, const SideSummary& summary) {
    char loss[16];
    // Rounded to a whole number: 23.6 is shown as 24.
    std::snprintf(loss, sizeof loss, "%.0f", summary.AverageLoss());
    return std::string(side) + ": " + Counted(summary.inaccuracies, "inaccuracy", "inaccuracies") + ", " +
           Counted(summary.mistakes, "mistake", "mistakes") + ", " + Counted(summary.blunders, "blunder", "blunders") +
           ", average loss " + loss;
}

// The summary's height in a panel this wide: its text wraps, so a narrow
// panel gives it more rows than the four it has at least.
int SummaryHeight(int width) {
    const int least = Scaled(SUMMARY_HEIGHT);
    if (summaryText.empty() || width <= 0) return least;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ former = SelectObject(dc, statusFont);
    RECT text = {0, 0, width, 0};
    // DT_CALCRECT draws nothing and sets text.bottom to the wrapped height, measured in the font
    // the summary control uses.
    DrawTextA(dc, summaryText.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, former);
    ReleaseDC(nullptr, dc);
    return text.bottom > least ? text.bottom : least;
}

void Show(HWND window, int id, bool shown) {
    if (HWND control = GetDlgItem(window, id)) ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
}
}  // namespace

void CreateAnalysisView(HWND window, HINSTANCE instance) {
    WNDCLASSA graphClass = {};
    graphClass.lpfnWndProc = GraphProc;
    graphClass.hInstance = instance;
    graphClass.hCursor = LoadCursor(nullptr, IDC_HAND);
    graphClass.lpszClassName = GRAPH_CLASS;
    // Registered once for every window of the program.
    RegisterClassA(&graphClass);
    // The progress bar's window class has to exist before the child that uses it is created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    const auto child = [&](const char* cls, const char* text, DWORD style, int id) {
        CreateWindowExA(0, cls, text, WS_CHILD | style, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    child(GRAPH_CLASS, "", 0, IDC_EVAL_GRAPH);
    child(PROGRESS_CLASSA, "", 0, IDC_ANALYSIS_PROGRESS);
    child("Button", "Cancel", BS_PUSHBUTTON, IDM_CANCEL_ANALYSIS);
    child("Static", "", SS_LEFT, IDC_ANALYSIS_SUMMARY);
}

// Has to add up the same rows as PlaceAnalysisView: at 1x, a run over a game that already has a
// graph takes 22 + 64 + 56 = 142, or more when the summary wraps further.
int AnalysisViewHeight(int width) {
    return (progressTotal > 0 ? Scaled(PROGRESS_ROW_HEIGHT) : 0) +
           (HasGraph() ? Scaled(GRAPH_HEIGHT) + SummaryHeight(width) : 0);
}

void PlaceAnalysisView(HWND window, const RECT& area) {
    const int width = area.right - area.left;
    int top = area.top;
    const bool running = progressTotal > 0;
    if (running) {
        const int row = Scaled(PROGRESS_ROW_HEIGHT);
        // A width of 200 gives the button 66 and the bar the remaining 134.
        const int cancel = width * CANCEL_THIRDS / 3;
        MoveWindow(GetDlgItem(window, IDC_ANALYSIS_PROGRESS), area.left, top, width - cancel, row, TRUE);
        MoveWindow(GetDlgItem(window, IDM_CANCEL_ANALYSIS), area.right - cancel, top, cancel, row, TRUE);
        SendDlgItemMessageA(window, IDM_CANCEL_ANALYSIS, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
        top += row;
    }
    Show(window, IDC_ANALYSIS_PROGRESS, running);
    Show(window, IDM_CANCEL_ANALYSIS, running);
    if (HasGraph()) {
        MoveWindow(GetDlgItem(window, IDC_EVAL_GRAPH), area.left, top, width, Scaled(GRAPH_HEIGHT), TRUE);
        top += Scaled(GRAPH_HEIGHT);
        MoveWindow(GetDlgItem(window, IDC_ANALYSIS_SUMMARY), area.left, top, width, SummaryHeight(width), TRUE);
        SendDlgItemMessageA(window, IDC_ANALYSIS_SUMMARY, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    }
    Show(window, IDC_EVAL_GRAPH, HasGraph());
    Show(window, IDC_ANALYSIS_SUMMARY, HasGraph());
}

// Lays nothing out: when total goes to or from 0, the caller must place the list afterwards so
// that the row appears or goes.
void ShowAnalysisProgress(HWND window, int done, int total) {
    progressTotal = total;
    SendDlgItemMessageA(window, IDC_ANALYSIS_PROGRESS, PBM_SETRANGE32, 0, total);
    SendDlgItemMessageA(window, IDC_ANALYSIS_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(done), 0);
}

bool RefreshAnalysisView(HWND window) {
    // The list's outer width is the panel's, which the view shares.
    RECT list = {};
    if (HWND moves = GetDlgItem(window, IDC_MOVE_LIST)) GetWindowRect(moves, &list);
    const int width = list.right - list.left;
    // Measured while the former scores and summary are still in place, for the comparison at the
    // end.
    const int before = AnalysisViewHeight(width);
    ReplayGame(gamePosition);
    const GameAnalysis analysis = MatchGameAnalysis(gamePosition);
    graphScores = analysis.whiteScores;
    summaryText =
        SideSummaryText("White", analysis.summary[WHITE]) + "\r\n" + SideSummaryText("Black", analysis.summary[BLACK]);
    SetDlgItemTextA(window, IDC_ANALYSIS_SUMMARY, summaryText.c_str());
    if (HWND graph = GetDlgItem(window, IDC_EVAL_GRAPH)) InvalidateRect(graph, nullptr, FALSE);
    return AnalysisViewHeight(width) != before;
}

int GraphPickedPly() { return pickedPly; }
