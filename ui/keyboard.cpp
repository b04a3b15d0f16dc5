#include "keyboard.h"

#include "resource.h"
#include "window_state.h"

namespace {

HACCEL shortcuts = nullptr;

// Keys the main window answers itself (Escape ends a set-up); a child that
// has the keyboard, such as the move list after a click, must not keep them.
bool IsWindowKey(const MSG& message) {
    return setupMode && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
}

}  // namespace

void LoadShortcuts(HINSTANCE instance) {
    // Loaded resources live as long as the module; one load serves every window.
    if (!shortcuts) shortcuts = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
}

int TranslateShortcut(MSG& message) {
    if (!mainWindow) return 0;
    if (IsWindowKey(message) && IsChild(mainWindow, message.hwnd)) message.hwnd = mainWindow;
    // While the board is set up only the set-up bar's "&Done" and "&Cancel" may run.
    if (!shortcuts || setupMode) return 0;
    return TranslateAcceleratorA(mainWindow, shortcuts, &message) != 0;
}
