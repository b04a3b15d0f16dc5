// The services the core asks of the front end, for the Win32 program.
#include <windows.h>

#include <cstring>
#include <string>

#include "clock_view.h"
#include "dialogs.h"
#include "engine/frontend.h"
#include "wide_text.h"
#include "window_state.h"

namespace {

// Whether a status line shows text already: set again, it would only flicker.
bool StatusShows(int controlId, const char* text) {
    char shown[80];
    GetDlgItemTextA(mainWindow, controlId, shown, sizeof shown);
    return lstrcmpA(shown, text) == 0;
}

}  // namespace

void SetStatusText(int controlId, const char* text) {
    // The engine's whole seconds give way to the game's own clocks.
    if (controlId == STATUS_COMPUTER_CLOCK || controlId == STATUS_USER_CLOCK)
        ShowBothClocks();
    else if (mainWindow && !StatusShows(controlId, text))
        SetDlgItemTextA(mainWindow, controlId, text);
}

int StatsWindowOpen() { return statsWindow != nullptr; }

void SetStatsText(int controlId, const char* text) {
    if (statsWindow) SetDlgItemTextA(statsWindow, controlId, text);
}

void CloseStatsWindow(WindowHandle) {
    if (statsWindow) SendMessageA(statsWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void ProgramFolder(char* buffer, int size) {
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

namespace {
// Beyond this many characters a path takes the prefix that lifts the limit.
constexpr size_t SHORT_PATH_LIMIT = MAX_PATH - 12;
}  // namespace

std::FILE* OpenNamedFile(const char* fileName, const char* mode) {
    std::wstring path = WideText(fileName);
    if (path.size() >= SHORT_PATH_LIMIT && path.compare(0, 2, L"\\\\") != 0 && path.size() > 2 && path[1] == L':')
        path = L"\\\\?\\" + path;
    else if (path.size() >= SHORT_PATH_LIMIT && path.compare(0, 2, L"\\\\") == 0 && path.compare(0, 4, L"\\\\?\\") != 0)
        path = L"\\\\?\\UNC" + path.substr(1);
    return _wfopen(path.c_str(), WideText(mode).c_str());
}

// Large pages on Windows need a privilege a user does not hold.
void AdviseLargePages(void*, std::size_t) {}
