#include "repetition.h"

#include <cstdio>

#include "../../game/notation.h"
#include "../../resources/strings.h"
#include "../position/board.h"
#include "../position/legal.h"
#include "../position/makemove.h"
#include "driver.h"

int CountRepetitions() {
    // Fewer than four reversible moves cannot bring a position back.
    if (movesPlayed <= fiftyMoveBase + 3) return 0;
    int counter[64] = {};
    int differing = 0;
    int count = 0;
    // Walking back, a square's counter is +1 once a piece has left it since
    // that earlier position and -1 once one has arrived.
    for (int i = movesPlayed; i > fiftyMoveBase; i--) {
        const Move m = gameList[i].move;
        differing += ++counter[MoveFrom(m) & 63] == 0 ? -1 : 1;
        differing += --counter[MoveTo(m) & 63] == 0 ? -1 : 1;
        // The same squares with the other side to move are no repetition.
        if (differing == 0 && (movesPlayed - i) % 2 == 1) count++;
    }
    return count;
}

void ClearRepetitionCounts() {
    for (int side = WHITE; side <= BLACK; side++)
        for (int i = 0; i < 256; i++) repetitionCounts[side][i] = 0;
}

void ShowHint(WindowHandle window, int side) {
    // The prediction may belong to another position (a take-back, a loaded
    // game) or be missing (the computer's search cleared it).
    if (side == NEUTRAL || !IsLegalMove(side, hintMove)) {
        StringBox(window, IDS_NO_HINT, IDS_CAPTION);
        return;
    }
    FormatMove(MoveFrom(hintMove), MoveTo(hintMove), 0);
    char text[16];
    std::snprintf(text, sizeof text, "try %s", moveText[0]);
    WarnBox(window, text);
}
