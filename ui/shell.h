// The program's shell: the window class, the main window with its status
// windows, the engine's start and the message loop.
#pragma once

#include <windows.h>

// The area the board is drawn in, from the client area's top-left corner;
// the status line lies directly below it.
SIZE BoardAreaSize();

int RegisterMainClass(HINSTANCE instance);
void CreateStatusWindows(HWND window, HINSTANCE instance, int charWidth, int charHeight);
// Moves the status windows to their places at the current scale, with the
// status font's character width and height.
void PlaceStatusWindows(HWND window, int charWidth, int charHeight);
// Repaints the status windows with erasing (their colours changed).
void RepaintStatusWindows(HWND window);

// Everything before the message loop: registers the class (unless a previous
// instance did), creates and shows the main window and starts the engine.
// Returns the window, or null when the program has to end (after telling the
// user when the engine could not start).
HWND StartProgram(HINSTANCE instance, HINSTANCE previous, int showState);
// Runs until the quit message and returns its exit code.
int RunMessageLoop();
