// Message boxes over the main window: MessageBoxA, opened centred on its
// owner (the platform centres it on the screen).
#pragma once

#include <windows.h>

int CentredMessageBox(HWND owner, const char* text, const char* caption, UINT style);
