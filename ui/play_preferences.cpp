#include "play_preferences.h"

#include "clock_view.h"
#include "game/play_settings.h"
#include "level_dialog.h"
#include "settings_file.h"

int autoReverse = 1;

namespace {

constexpr const char* AUTO_REVERSE_KEY = "AutoReverse";

bool ReadFromIni(const char* key, char* text, int size) {
    // An empty value is no value at all.
    return ReadSetting(PLAY_SECTION, key, "", text, size) > 0;
}

void WriteToIni(const char* key, const char* text) { WriteSetting(PLAY_SECTION, key, text); }

}  // namespace

void LoadPlayPreferences() {
    // Only "0" turns it off: a missing or hand-mangled value keeps the default.
    char text[8] = "";
    ReadSetting(PLAY_SECTION, AUTO_REVERSE_KEY, "1", text, sizeof text);
    autoReverse = lstrcmpA(text, "0") == 0 ? 0 : 1;
}

void LoadEnginePlayPreferences(HWND window) {
    ReadPlaySettings(ReadFromIni);
    RestartGameClock();
    ShowLevel();
    InvalidateRect(window, nullptr, TRUE);
}

void SavePlayPreferences() {
    WriteToIni(AUTO_REVERSE_KEY, autoReverse ? "1" : "0");
    WritePlaySettings(WriteToIni);
}
