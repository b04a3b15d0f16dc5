// Program entry of chess.exe. The command line is not used.
#include <windows.h>

#include "shell.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int showState) {
    if (!StartProgram(instance, previous, showState)) return 0;
    return RunMessageLoop();
}
