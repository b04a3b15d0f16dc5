// chess.ini, kept where Windows keeps a user's settings: %APPDATA%\Chess.
// The folder is made when missing, and an old chess.ini beside the program
// is carried over the first time. Texts are UTF-8; the file is UTF-16 so
// that a folder name in any script survives.
#pragma once

#include <string>

// The section's key into text (size bytes, cut to fit), defaultText when the
// key is missing; returns the length read.
int ReadSetting(const char* section, const char* key, const char* defaultText, char* text, int size);
// The first write that fails in a run is reported in a box; later ones are
// silent, the user having been told.
void WriteSetting(const char* section, const char* key, const char* text);

// The full path of the settings file.
std::wstring SettingsFilePath();
