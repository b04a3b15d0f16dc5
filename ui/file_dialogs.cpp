#include "file_dialogs.h"

#include <commdlg.h>

#include "settings_file.h"
#include "wide_text.h"

namespace {

constexpr const char* FILES_SECTION = "Files";
constexpr const char* FOLDER_KEY = "Folder";
// A path of the longest length the wide calls take.
constexpr DWORD PATH_ROOM = 32768;

// The types offered, in order; the save dialog's type index (from 1) picks
// the format. Each filter is its text and pattern, ending in an empty text.
constexpr wchar_t GAME_FILTERS[] = L"Chess games (*.pgn)\0*.pgn\0Saved games (*.chs)\0*.chs\0All files (*.*)\0*.*\0";
constexpr DWORD PGN_TYPE = 1;
constexpr DWORD SAVED_GAME_TYPE = 2;
constexpr wchar_t LISTING_FILTERS[] = L"Game listings (*.lst)\0*.lst\0All files (*.*)\0*.*\0";
constexpr DWORD LISTING_TYPE = 1;

wchar_t chosenPath[PATH_ROOM];

// The folder last used, else the current one.
std::wstring StartFolder() {
    char folder[PATH_ROOM];
    if (ReadSetting(FILES_SECTION, FOLDER_KEY, "", folder, sizeof folder) > 0) return WideText(folder);
    wchar_t current[PATH_ROOM];
    const DWORD length = GetCurrentDirectoryW(PATH_ROOM, current);
    return length > 0 && length < PATH_ROOM ? current : L"";
}

void KeepFolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    if (slash != std::wstring::npos)
        WriteSetting(FILES_SECTION, FOLDER_KEY, Utf8Text(path.substr(0, slash).c_str()).c_str());
}

// Runs one dialog; its type index is left in type.
int RunFileDialog(HWND window, bool save, const wchar_t* filters, const wchar_t* defaultName, DWORD& type) {
    lstrcpynW(chosenPath, defaultName, PATH_ROOM);
    const std::wstring folder = StartFolder();
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = window;
    request.lpstrFilter = filters;
    request.nFilterIndex = 1;
    request.lpstrFile = chosenPath;
    request.nMaxFile = PATH_ROOM;
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // The program asks before replacing a file itself: only it knows the
    // extension the name will get.
    request.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES |
                    (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    if (!chosen) return 0;
    type = request.nFilterIndex;
    KeepFolderOf(chosenPath);
    return 1;
}

// Whether a name ends in extension (".pgn"), in any case.
bool HasExtension(const std::string& name, const char* extension) {
    const size_t length = lstrlenA(extension);
    return name.size() >= length && lstrcmpiA(name.c_str() + name.size() - length, extension) == 0;
}

// The name with extension unless it ends in it already.
std::string WithExtension(const std::string& name, const char* extension) {
    return HasExtension(name, extension) ? name : name + extension;
}

// Whether the last part of a path has a dot in it.
bool HasAnyExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && path.find_first_of("\\/", dot) == std::string::npos;
}

}  // namespace

int AskOpenGameName(HWND window, std::string& path) {
    DWORD type = 0;
    if (!RunFileDialog(window, false, GAME_FILTERS, L"", type)) return 0;
    path = Utf8Text(chosenPath);
    return 1;
}

int AskSaveGameName(HWND window, std::string& path, GameFormat& format) {
    DWORD type = 0;
    if (!RunFileDialog(window, true, GAME_FILTERS, L"chess.pgn", type)) return 0;
    path = Utf8Text(chosenPath);
    if (type == PGN_TYPE) {
        path = WithExtension(path, ".pgn");
    } else if (type == SAVED_GAME_TYPE) {
        path = WithExtension(path, ".chs");
    } else if (!HasAnyExtension(path)) {
        path += ".pgn";
    }
    format = HasExtension(path, ".chs") ? GameFormat::SavedGame : GameFormat::Pgn;
    return 1;
}

int AskListingName(HWND window, std::string& path) {
    DWORD type = 0;
    if (!RunFileDialog(window, true, LISTING_FILTERS, L"chess.lst", type)) return 0;
    path = Utf8Text(chosenPath);
    if (type == LISTING_TYPE) path = WithExtension(path, ".lst");
    return 1;
}
