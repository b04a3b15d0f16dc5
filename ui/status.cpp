// The two status lines under the board and the message boxes.
#include <windows.h>

#include "board_view.h"
#include "browse.h"
#include "browse_state.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/report.h"
#include "game/ending.h"
#include "game/verdict.h"
#include "message_box.h"
#include "turn_state.h"
#include "window_state.h"

void ShowComputerSide() {
    SetStatusText(STATUS_COMPUTER_SIDE, options.computerColor == BLACK ? "Computer is black" : "Computer is white");
}

namespace {

const char* ColourName(int side) { return side == BLACK ? "Black" : "White"; }

// How a finished game ended, for the status line.
const char* EndingText(int side) {
    switch (EndingOf(gamePosition, side)) {
    case GameEnding::CHECKMATE:
        return side == BLACK ? "Black is mated" : "White is mated";
    case GameEnding::STALEMATE:
        return "Stalemate";
    case GameEnding::INSUFFICIENT_MATERIAL:
        return "Draw by insufficient material";
    case GameEnding::REPETITION:
        return "Draw by repetition";
    case GameEnding::FIFTY_MOVES:
        return "Draw by fifty moves";
    case GameEnding::NONE:
        break;
    }
    return "Game over";
}

// The coming mate the computer's last move foresaw, while the user is to
// move after it: its announcement's string, else 0. Playing both sides,
// every move is the computer's and its box speaks for the side that made
// it, so the line does too, whoever is to move.
int ForeseenMate() {
    if (options.gameOver || gamePosition.movesPlayed < 1) return 0;
    if (!options.bothSides) {
        if (clockSide != options.opponentColor) return 0;
        if (otherSide[SideToMove(gamePosition, firstMover)] != options.computerColor) return 0;
    }
    return ComingMateText(gamePosition.gameList[gamePosition.movesPlayed].score);
}

// Every wording of the turn line: whose turn, a check, a coming mate the
// computer foresees, or how the game ended.
void TurnText(char* text, int size) {
    // The ending is worked out on the position; a search must not be on it.
    if (options.gameOver && searchNesting == 0) {
        const char* verdict = VerdictText(gameVerdict);
        lstrcpynA(text, verdict ? verdict : EndingText(SideToMove(gamePosition, firstMover)), size);
        return;
    }
    if (const int foreseen = ForeseenMate()) {
        LoadStringA(programInstance, foreseen, text, size);
        return;
    }
    bool check = markedCheck >= 0 && displayColors[markedCheck] == clockSide;
    wsprintfA(text, check ? "It is %s's turn (check)" : "It is %s's turn", ColourName(clockSide));
}

}  // namespace

void ShowTurn() {
    // The line of a position shown is its own, and gives way to the game's
    // again when it ends.
    static bool showsBrowsed = false;
    if (browsedPly >= 0) {
        wchar_t line[80];
        BrowseTurnText(line, 80);
        if (mainWindow) SetDlgItemTextW(mainWindow, STATUS_TURN, line);
        showsBrowsed = true;
        return;
    }
    // Thinking on the user's time changes nothing of the user's turn.
    if (searchNesting > playSearchNesting && !showsBrowsed) return;
    showsBrowsed = false;
    char text[40];
    TurnText(text, sizeof text);
    SetStatusText(STATUS_TURN, text);
}

int WarnBox(WindowHandle window, const char* text) {
    return CentredMessageBox(static_cast<HWND>(window), text, "Chess", MB_ICONWARNING | MB_OK);
}

int StringBox(WindowHandle windowHandle, int textId, int captionId) {
    HWND window = static_cast<HWND>(windowHandle);
    HINSTANCE instance =
        window ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) : programInstance;
    char text[80] = "";
    char caption[20] = "";
    LoadStringA(instance, textId, text, sizeof text);
    LoadStringA(instance, captionId, caption, sizeof caption);
    return CentredMessageBox(window, text, caption, MB_ICONWARNING | MB_OK);
}
