/*
 * Keeps settings in a UTF-16 ini file under the user's roaming application data, converting to and
 * from the callers' narrow text. Reads and writes both build the path afresh and run
 * PrepareSettingsFile first, so whichever comes first creates the file and brings in the sections
 * of an ini file beside the executable. A read that finds nothing yields the caller's default; a
 * failed write is reported once per run.
 */
#include "settings_file.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "wide_text.h"

namespace {

constexpr const wchar_t* SETTINGS_FOLDER = L"\\Chess";
constexpr const wchar_t* SETTINGS_NAME = L"\\chess.ini";
// The profile calls keep a file that starts with this mark in UTF-16.
constexpr wchar_t UTF16_MARK = 0xFEFF;
// Section names and sections of an old file: far more than it holds.
constexpr DWORD OLD_FILE_TEXT_SIZE = 1 << 16;

bool writeFailureShown = false;

std::wstring RoamingFolder() {
    wchar_t path[32768];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", path, sizeof path / sizeof path[0]);
    // When the buffer is too small the call returns the size it needs, so a length at or above the
    // buffer's means path was not filled.
    if (length > 0 && length < sizeof path / sizeof path[0]) return path;
    wchar_t known[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, known) == S_OK) return known;
    return std::wstring();
}

std::wstring OldSettingsPath() {
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    // A truncated path is reported as the full buffer size, hence >= and not >.
    if (length == 0 || length >= sizeof path / sizeof path[0]) return std::wstring();
    std::wstring folder(path, length);
    // C:\Games\chess.exe gives C:\Games and then C:\Games\chess.ini.
    return folder.substr(0, folder.find_last_of(L"\\/")) + SETTINGS_NAME;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Every section of the old file, written into the new one.
void CarryOver(const std::wstring& oldPath, const std::wstring& newPath) {
    std::vector<wchar_t> names(OLD_FILE_TEXT_SIZE), section(OLD_FILE_TEXT_SIZE);
    GetPrivateProfileSectionNamesW(names.data(), OLD_FILE_TEXT_SIZE, oldPath.c_str());
    // The names lie end to end, each closed by a zero, and an empty name ends the list; the + 1
    // steps over the zero.
    for (const wchar_t* name = names.data(); *name; name += lstrlenW(name) + 1) {
        if (GetPrivateProfileSectionW(name, section.data(), OLD_FILE_TEXT_SIZE, oldPath.c_str()) > 0)
            WritePrivateProfileSectionW(name, section.data(), newPath.c_str());
    }
}

// Makes the folder and the file when missing; false when they cannot be made.
bool PrepareSettingsFile(const std::wstring& path) {
    if (Exists(path)) return true;
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    if (!Exists(folder) && !CreateDirectoryW(folder.c_str(), nullptr)) return false;
    // CREATE_NEW fails if the file has appeared since the check above, so existing settings are
    // not overwritten.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The mark must go in before the first profile write, or the profile calls would treat the
    // file as ANSI.
    const BOOL marked = WriteFile(file, &UTF16_MARK, sizeof UTF16_MARK, &written, nullptr);
    CloseHandle(file);
    if (!marked) return false;
    const std::wstring oldPath = OldSettingsPath();
    // Reached only when the file has just been created, so old values cannot later replace newer
    // ones.
    if (!oldPath.empty() && Exists(oldPath)) CarryOver(oldPath, path);
    return true;
}

}  // namespace

std::wstring SettingsFilePath() { return RoamingFolder() + SETTINGS_FOLDER + SETTINGS_NAME; }

int ReadSetting(const char* section, const char* key, const char* defaultText, char* text, int size) {
    const std::wstring path = SettingsFilePath();
    // The result can be ignored: without a file the profile call below returns the default.
    PrepareSettingsFile(path);
    // A UTF-16 unit is at least one UTF-8 byte: size units are enough.
    std::vector<wchar_t> value(static_cast<size_t>(size > 0 ? size : 1));
    GetPrivateProfileStringW(WideText(section).c_str(), WideText(key).c_str(), WideText(defaultText).c_str(),
                             value.data(), static_cast<DWORD>(value.size()), path.c_str());
    lstrcpynA(text, Utf8Text(value.data()).c_str(), size);
    return lstrlenA(text);
}

void WriteSetting(const char* section, const char* key, const char* text) {
    const std::wstring path = SettingsFilePath();
    if (PrepareSettingsFile(path) && WritePrivateProfileStringW(WideText(section).c_str(), WideText(key).c_str(),
                                                                WideText(text).c_str(), path.c_str()))
        return;
    if (writeFailureShown) return;
    writeFailureShown = true;
    const std::wstring message = L"The settings cannot be saved in " + path + L".";
    MessageBoxW(GetActiveWindow(), message.c_str(), L"Chess", MB_ICONWARNING | MB_OK);
}
