// The main window's status windows: the computer's side, the turn, the
// computer's move, the two clocks with their labels and the level, placed
// around the board at the view's scale.
#pragma once

#include <windows.h>

void CreateStatusWindows(HWND window, HINSTANCE instance, int charWidth, int charHeight);
// Moves the status windows to their places at the current scale, with the
// status font's character width and height.
void PlaceStatusWindows(HWND window, int charWidth, int charHeight);
// The same, measuring the status font of the current scale.
void FitStatusWindows(HWND window);
// Repaints the status windows with erasing (their colours changed).
void RepaintStatusWindows(HWND window);
