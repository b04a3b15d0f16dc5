/*
 * Gives the play settings a reader and a writer callback bound to one section of the ini file;
 * after loading, the level display is refreshed and the whole window repainted to match.
 */
#include "play_options.h"

#include "colours.h"
#include "game/play_settings.h"
#include "level_dialog.h"

namespace {
bool ReadFromIni(const char* key, char* text, int size)
{
    // An empty value is no value at all.
    return GetPrivateProfileStringA(PLAY_SECTION, key, "", text, static_cast<DWORD>(size), INI_FILE) > 0;
}

void WriteToIni(const char* key, const char* text)
{
    WritePrivateProfileStringA(PLAY_SECTION, key, text, INI_FILE);
}
}  // namespace

void LoadPlayOptions(HWND window)
{
    ReadPlaySettings(ReadFromIni);
    ShowLevel();
    InvalidateRect(window, nullptr, TRUE);
}

void SavePlayOptions() { WritePlaySettings(WriteToIni); }
