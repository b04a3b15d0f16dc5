// The services the core asks of the front end, for the Win32 program.
#include <windows.h>

#include <cstring>

#include "dialogs.h"
#include "engine/frontend.h"
#include "shell.h"
#include "window.h"

void SetStatusText(int controlId, const char* text)
{
    if (mainWindow) SetDlgItemTextA(mainWindow, controlId, text);
}

int StatsWindowOpen() { return statsWindow != nullptr; }

void SetStatsText(int controlId, const char* text)
{
    if (statsWindow) SetDlgItemTextA(statsWindow, controlId, text);
}

void CloseStatsWindow(WindowHandle)
{
    if (statsWindow) SendMessageA(statsWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int PumpOneMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return 0;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return 1;
}

int WindowAlive() { return windowAlive; }

void EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

void ProgramFolder(char* buffer, int size)
{
    if (size <= 0) return;
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) length = 0;
    path[length] = 0;
    // Drive and directory: everything up to the last separator.
    int folderLength = 0;
    for (DWORD i = 0; i < length; i++)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') folderLength = static_cast<int>(i) + 1;
    if (folderLength >= size) folderLength = 0;
    std::memcpy(buffer, path, folderLength);
    buffer[folderLength] = 0;
}
