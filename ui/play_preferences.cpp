#include "play_preferences.h"

#include "clock_view.h"
#include "game/play_settings.h"
#include "game/ini_number.h"
#include "level_dialog.h"
#include "live_analysis.h"
#include "settings_file.h"

int autoReverse = 1;

namespace {

constexpr const char* AUTO_REVERSE_KEY = "AutoReverse";
// The live analysis has a section of its own.
constexpr const char* ANALYSIS_SECTION = "Analysis";
constexpr const char* ANALYSIS_KEY = "Engine";
constexpr const char* ANALYSIS_LINES_KEY = "Lines";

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
    // And only "1" turns the analysis on.
    ReadSetting(ANALYSIS_SECTION, ANALYSIS_KEY, "0", text, sizeof text);
    analysisOn = lstrcmpA(text, "1") == 0 ? 1 : 0;
    ReadSetting(ANALYSIS_SECTION, ANALYSIS_LINES_KEY, "1", text, sizeof text);
    analysisLines = 1;
    ReadIniNumber(text, 1, MAX_PANEL_LINES, analysisLines);
}

void LoadEnginePlayPreferences(HWND window) {
    ReadPlaySettings(ReadFromIni);
    RestartGameClock();
    ShowLevel();
    InvalidateRect(window, nullptr, TRUE);
}

void SavePlayPreferences() {
    WriteToIni(AUTO_REVERSE_KEY, autoReverse ? "1" : "0");
    WriteSetting(ANALYSIS_SECTION, ANALYSIS_KEY, analysisOn ? "1" : "0");
    char lines[8];
    FormatIniNumber(analysisLines, lines, sizeof lines);
    WriteSetting(ANALYSIS_SECTION, ANALYSIS_LINES_KEY, lines);
    WritePlaySettings(WriteToIni);
}
