#include "browse.h"

#include <cstdio>

#include "board_view.h"
#include "browse_state.h"
#include "engine/position/legal.h"
#include "engine/position/options.h"
#include "game/ending.h"
#include "game/game_moves.h"
#include "game/record_position.h"
#include "message_box.h"
#include "move_list.h"
#include "resource.h"
#include "take_back.h"
#include "turn.h"
#include "wide_text.h"
#include "window_state.h"

namespace {

// A move is two half-moves.
constexpr int PLIES_PER_MOVE = 2;

// The ply a click in the move list picked, and the squares of a move made
// on the position shown, kept while the search they stopped winds down.
int pickedPly = -1;
WPARAM pendingSquares = 0;

// The turn line's numbers for the position shown: its move number and side
// to move, and the number of the game's last move.
int shownMove = 1;
int shownSide = WHITE;
int lastMove = 1;

int LastMoveNumber() {
    ReplayGame(gamePosition);
    const int firstBlack = gameRecord.startSide == BLACK ? 1 : 0;
    return gameRecord.startFullmove + (gamePosition.movesPlayed - 1 + firstBlack) / 2;
}

void ShowPly(HWND window, int ply) {
    if (setupMode) return;
    if (ply < 0) ply = 0;
    if (ply >= gamePosition.movesPlayed || !PositionAfterPly(gamePosition, ply, browsedPosition)) {
        if (browsedPly < 0) return;
        // The board shows the game again, and its own turn line.
        RefreshBoard(window, 0, 0, 1, 0);
        ShowTurn();
        return;
    }
    lastMove = LastMoveNumber();
    Position counted = browsedPosition;
    ReplayGame(counted);
    shownMove = gameRecord.fullmove;
    shownSide = gameRecord.side;
    browsedPly = ply;
    ShowBoardPosition(window, browsedPosition);
    RefreshMoveList(window);
    ShowTurn();
}

int CurrentPly() { return browsedPly >= 0 ? browsedPly : gamePosition.movesPlayed; }

// The user's move on the position shown: from and to are board squares.
bool LegalOnShown(int from, int to) {
    if (SideToMove(browsedPosition, firstMover) != options.opponentColor) return false;
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(browsedPosition, options.opponentColor, moves);
    for (int i = 0; i < count; i++)
        if (moves[i].from == from && moves[i].to == to) return true;
    return false;
}

void PlayPendingMove(HWND window, int) {
    int from, to;
    if (browsedPly < 0 || !MoveSquares(pendingSquares, from, to) || !LegalOnShown(from, to)) return;
    if (CentredMessageBox(window, "Continue the game from here? The later moves will be removed.", "Chess",
                          MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    TakeBackToPly(window, browsedPly);
    OnUserMove(window, pendingSquares);
}

}  // namespace

void BrowseCommand(HWND window, int id) {
    switch (id) {
    case IDM_BROWSE_START:
        if (gamePosition.movesPlayed > 0) ShowPly(window, 0);
        break;
    case IDM_BROWSE_BACK:
        ShowPly(window, CurrentPly() - 1);
        break;
    case IDM_BROWSE_FORWARD:
        if (browsedPly >= 0) ShowPly(window, browsedPly + 1);
        break;
    case IDM_BROWSE_MOVE_BACK:
        ShowPly(window, CurrentPly() - PLIES_PER_MOVE);
        break;
    case IDM_BROWSE_MOVE_FORWARD:
        if (browsedPly >= 0) ShowPly(window, browsedPly + PLIES_PER_MOVE);
        break;
    case IDM_BROWSE_END:
        ShowPly(window, gamePosition.movesPlayed);
        break;
    case IDM_BROWSE_PICK:
        if (pickedPly >= 0) ShowPly(window, pickedPly);
        break;
    default:
        break;
    }
}

void OnMoveListPick(HWND window) { BrowseToPly(window, MoveListPlyAtPointer(window)); }

void BrowseToPly(HWND window, int ply) {
    pickedPly = ply;
    if (pickedPly >= 0) SendMessageA(window, WM_COMMAND, IDM_BROWSE_PICK, 0);
}

void BrowseTurnText(wchar_t* text, int size) {
    char line[80];
    std::snprintf(line, sizeof line, "Move %d of %d (%s to move) \xE2\x80\x94 End returns to the game", shownMove,
                  lastMove, shownSide == BLACK ? "Black" : "White");
    lstrcpynW(text, WideText(line).c_str(), size);
}

void PlayOnFromShown(HWND window, WPARAM squares) {
    pendingSquares = squares;
    if (TurnInProgress())
        HoldCommand(PlayPendingMove, 0, AfterHeldInput::KEEP_TURN);
    else
        PlayPendingMove(window, 0);
}
