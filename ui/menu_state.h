// Check marks and greying of a popup of the menu bar, set just before it opens.
#pragma once

#include <windows.h>

// popup and popupInfo are WM_INITMENUPOPUP's wParam and lParam.
void UpdateMenuState(HWND window, HMENU popup, LPARAM popupInfo);
