#include "keyboard.h"

#include "resource.h"
#include "window_state.h"

namespace {

HACCEL shortcuts = nullptr;

}  // namespace

void LoadShortcuts(HINSTANCE instance) {
    // Loaded resources live as long as the module; one load serves every window.
    if (!shortcuts) shortcuts = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
}

int TranslateShortcut(MSG& message) {
    // While the board is set up only the set-up bar's "&Done" and "&Cancel" may run.
    if (!shortcuts || !mainWindow || setupMode) return 0;
    return TranslateAcceleratorA(mainWindow, shortcuts, &message) != 0;
}
