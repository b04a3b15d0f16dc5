#include "hint.h"

#include <cstdio>

#include "../../resources/strings.h"
#include "../position/legal.h"
#include "../position/notation.h"
#include "driver.h"

void ShowHint(Position& pos, WindowHandle window, int side) {
    // The prediction may belong to another position (a take-back, a loaded
    // game) or be missing (the computer's search cleared it).
    if (side == NEUTRAL || !IsLegalMove(pos, side, hintMove)) {
        StringBox(window, IDS_NO_HINT, IDS_CAPTION);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "try %s", FormatMove(pos, MoveFrom(hintMove), MoveTo(hintMove), 0).text);
    WarnBox(window, text);
}
