// The view's one scale factor: the board, its pieces, its letters and the
// status windows are drawn at their 1x sizes times this factor, which follows
// the client area and never goes below the screen's DPI / 96.
#pragma once

#include <windows.h>

// The factor times VIEW_SCALE_ONE.
constexpr int VIEW_SCALE_ONE = 1024;
extern int viewScale;
// Dots per inch of the screen the window is on (96 at 1x).
extern int screenDpi;
// Room kept free to the right of the board area for a side panel, in 1x
// pixels; it scales with the board.
extern int sidePanelWidth;
// The font of the status windows and the move list at the current scale
// (null: the system font).
extern HFONT statusFont;

// The area the board is drawn in at 1x, from the client area's top-left
// corner; the status line lies directly below it.
constexpr int BOARD_AREA_WIDTH = 448;
constexpr int BOARD_AREA_HEIGHT = 287;
SIZE BoardAreaSize();

// A 1x length at the current scale, rounded to the nearest pixel.
int Scaled(int length);
// The smallest scale allowed on this screen.
int DpiScale();

// The board area (the 1x 448 x 287, scaled) in client pixels, and the room
// right of it that a side panel may take: from the area's right edge to the
// client area's, as high as the board area and its status line.
RECT BoardAreaRect();
RECT SidePanelRect(HWND window);

// The side panel shared out: the engine analysis panel at its top, as many
// text lines high as analysisPanelLines (0 while it is hidden), and the move
// list with its buttons under it; the evaluation bar, a narrow strip left of
// the board.
extern int analysisPanelLines;
RECT AnalysisPanelRect(HWND window);
RECT MoveListRect(HWND window);
RECT EvaluationBarRect();

// At creation: reads the screen's DPI and the system font the status windows
// use at 1x, and starts at the smallest scale.
void InitLayout(HWND window);
// The scale that fits the board area, the side panel and the status line
// into a client area of this size; never below DpiScale().
int ScaleForClient(int width, int height);
// The window size whose client area holds everything at scale.
SIZE WindowSizeForScale(int scale);
// Sets the scale for the current client area, and the status font with it;
// 1 when it changed, and everything sized by it has to be rebuilt.
int FitScaleToClient(HWND window);
void FreeLayout();
