// Program entry of chess.exe. A file named on the command line ("Open with
// Chess") is opened at the start.
#include <windows.h>

#include <shellapi.h>

#include "file_commands.h"
#include "shell.h"
#include "wide_text.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int showState) {
    HWND window = StartProgram(instance, previous, showState);
    if (!window) return 0;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments && count > 1) OpenGameOnStart(window, Utf8Text(arguments[1]).c_str());
    LocalFree(arguments);
    return RunMessageLoop();
}
