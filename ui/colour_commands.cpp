/*
 * Runs the colour choice or the reset, then repaints what the changed colour touches.
 */
#include "colour_commands.h"

#include "colours.h"
#include "resource.h"
#include "status_windows.h"
#include "window_state.h"

namespace {
// After the background changed: the board, a new brush, the status lines.
void RepaintBackground(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    HBRUSH brush = CreateSolidBrush(backgroundColor);
    // If no brush could be made, the old one stays in use instead of being deleted with nothing to
    // replace it.
    if (brush) {
        DeleteObject(backgroundBrush);
        backgroundBrush = brush;
    }
    RepaintStatusWindows(window);
}
}  // namespace

void CommandChooseColour(HWND window, int command) {
    // Without an OK no colour has changed, so nothing is repainted.
    if (!ChooseColour(window, command)) return;
    if (command == IDM_BACKGROUND_COLOR) {
        RepaintBackground(window);
        return;
    }
    InvalidateRect(window, nullptr, TRUE);
    if (command == IDM_TEXT_COLOR) RepaintStatusWindows(window);
}

void CommandDefaultColours(HWND window) {
    ResetColours();
    RepaintBackground(window);
}
