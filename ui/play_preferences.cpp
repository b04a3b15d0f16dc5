#include "play_preferences.h"

#include <windows.h>

int autoReverse = 1;

namespace {

constexpr const char* INI_FILE = "chess.ini";
constexpr const char* PLAY_SECTION = "Play";
constexpr const char* AUTO_REVERSE_KEY = "AutoReverse";

}  // namespace

void LoadPlayPreferences()
{
    // Only "0" turns it off: a missing or hand-mangled value keeps the default.
    char text[8] = "";
    GetPrivateProfileStringA(PLAY_SECTION, AUTO_REVERSE_KEY, "1", text, sizeof text, INI_FILE);
    autoReverse = lstrcmpA(text, "0") == 0 ? 0 : 1;
}

void SavePlayPreferences()
{
    WritePrivateProfileStringA(PLAY_SECTION, AUTO_REVERSE_KEY, autoReverse ? "1" : "0", INI_FILE);
}
