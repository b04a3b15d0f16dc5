// The program's shell: the window class, the main window, the engine's
// start and the message loop.
#pragma once

#include <windows.h>

int RegisterMainClass(HINSTANCE instance);

// Everything before the message loop: registers the class (unless a previous
// instance did), creates and shows the main window and starts the engine.
// Returns the window, or null when the program has to end (after telling the
// user when the engine could not start).
HWND StartProgram(HINSTANCE instance, HINSTANCE previous, int showState);
// Runs until the quit message and returns its exit code.
int RunMessageLoop();
