#include "setup.h"

#include "engine/eval/examine.h"
#include "engine/frontend.h"
#include "engine/position/attack.h"
#include "engine/position/board.h"
#include "engine/position/makemove.h"
#include "engine/position/options.h"
#include "engine/search/repetition.h"
#include "engine/search/search.h"
#include "move_list.h"
#include "resource.h"
#include "turn.h"
#include "window.h"

namespace {

// The piece lists hold 16 pieces a side, king included.
constexpr int MAX_PIECES = 16;
constexpr int MAX_PAWNS = 8;

}  // namespace

void BeginSetup(HWND window)
{
    // Chosen twice during a search, it runs twice; the main menu bar must not
    // be put aside for the "&Done" bar.
    if (setupMode) return;
    setupMode = 1;
    // A board being set up shows no marks.
    RefreshBoard(window, 0, 0, 1, 0);
    HMENU doneMenu = CreateMenu();
    AppendMenuA(doneMenu, MF_STRING, IDM_DONE, "&Done");
    savedMenu = GetMenu(window);
    SetMenu(window, doneMenu);
    DrawMenuBar(window);
}

const char* SetupProblem()
{
    int kings[2] = {0, 0}, pieces[2] = {0, 0}, pawns[2] = {0, 0};
    for (int square = 0; square < 64; square++) {
        int colour = squareColor[square], piece = squarePiece[square];
        if (colour == NEUTRAL) continue;
        pieces[colour]++;
        if (piece == KING) kings[colour]++;
        if (piece == PAWN) {
            pawns[colour]++;
            if (RankOf(square) == 0 || RankOf(square) == 7)
                return "This position cannot be played: pawns cannot stand on the first or last rank.";
        }
    }
    for (int side = WHITE; side <= BLACK; side++) {
        if (kings[side] != 1) return "This position cannot be played: each side needs exactly one king.";
        if (pieces[side] > MAX_PIECES) return "This position cannot be played: a side can have at most 16 pieces.";
        if (pawns[side] > MAX_PAWNS) return "This position cannot be played: a side can have at most 8 pawns.";
    }
    RecomputePositionState();
    // The user moves first and could take a king left in check.
    if (IsSquareAttacked(pieceSquares[options.computerColor][0], options.opponentColor))
        return "This position cannot be played: the computer's king is in check with you to move.";
    return nullptr;
}

void EndSetup(HWND window)
{
    if (!setupMode) return;
    if (const char* problem = SetupProblem()) {
        WarnBox(window, problem);
        return;
    }
    setupMode = 0;
    HMENU doneMenu = GetMenu(window);
    SetMenu(window, savedMenu);
    DrawMenuBar(window);
    DestroyMenu(doneMenu);
    savedMenu = nullptr;
    movesPlayed = 0;
    fiftyMoveBase = 1;
    ClearRepetitionCounts();
    searchDepth = 0;
    // A new position is a new game, also after a game that had ended.
    options.gameOver = 0;
    RecomputePositionState();
    ResetEvaluationState();
    // The marks of the new position: a king in check, no last move.
    RefreshBoard(window, 0, 0, 1, 0);
    RefreshMoveList(window);
    PostTurnMessage(window, MSG_USER_TURN);
}
