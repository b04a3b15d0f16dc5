// The game's analysis under the move list: while it runs, a progress bar
// and "Cancel"; once it holds, the evaluation graph (the score over the
// plies, clipped at 10 pawns either way, White's share filled white as
// lichess draws it) and each side's summary. A click on the graph tells the
// main window (WM_COMMAND IDC_EVAL_GRAPH) which ply it picked.
#pragma once

#include <windows.h>

// The colours of the marks "?!", "?" and "??": lichess's.
constexpr COLORREF INACCURACY_COLOUR = RGB(0x56, 0xB4, 0xE9);
constexpr COLORREF MISTAKE_COLOUR = RGB(0xE6, 0x9F, 0x00);
constexpr COLORREF BLUNDER_COLOUR = RGB(0xDB, 0x30, 0x31);

void CreateAnalysisView(HWND window, HINSTANCE instance);
// The height the view takes under a list this wide at the current scale: 0
// when it shows nothing.
int AnalysisViewHeight(int width);
// Lays the view out in area, under the list.
void PlaceAnalysisView(HWND window, const RECT& area);
// The progress of a running analysis, done positions of total; total 0
// takes the bar and "Cancel" away.
void ShowAnalysisProgress(HWND window, int done, int total);
// Reads the game's analysis as it holds for the game now (graph, summary);
// true when the view's height changed and the panel must be laid out again.
bool RefreshAnalysisView(HWND window);
// The ply the last click on the graph picked.
int GraphPickedPly();
