/*
 * Lets the user edit the game's own board in place, then play from it or drop it. BeginSetup
 * copies the running game into kept and swaps the menu bar; CyclePieceAt then writes straight into
 * gamePosition, so kept is the way back. EndSetup starts a new game once SetupProblem finds
 * nothing wrong, while CancelSetup copies kept back. Both leave through LeaveSetup and do nothing
 * unless setupMode is set.
 */
#include "setup.h"

#include "board_geometry.h"
#include "board_view.h"
#include "engine/eval/examine.h"
#include "engine/frontend.h"
#include "engine/position/attack.h"
#include "engine/position/board.h"
#include "engine/position/makemove.h"
#include "engine/position/options.h"
#include "game/verdict.h"
#include "engine/search/clock.h"
#include "engine/search/repetition.h"
#include "engine/search/search.h"
#include "game/game_analysis.h"
#include "game/pgn_notes.h"
#include "mouse.h"
#include "move_list.h"
#include "resource.h"
#include "turn.h"
#include "window_state.h"

namespace {

// The piece lists hold 16 pieces a side, king included.
constexpr int MAX_PIECES = 16;
constexpr int MAX_PAWNS = 8;

// The game as it stood before "&Setup Board", for "&Cancel".
struct KeptGame {
    Position position;
    int computerColor, opponentColor, gameOver;
    int clockLeft[2], movesLeft[2];
    int searchDepth, firstMover;
};
KeptGame kept;

// Each value copied here has its counterpart in RestoreGame; a new one must go into both, or
// Cancel would bring the game back only in part.
void KeepGame() {
    kept.position = gamePosition;
    kept.computerColor = options.computerColor;
    kept.opponentColor = options.opponentColor;
    kept.gameOver = options.gameOver;
    for (int side = WHITE; side <= BLACK; side++) {
        kept.clockLeft[side] = clockLeft[side];
        kept.movesLeft[side] = movesLeft[side];
    }
    kept.searchDepth = gameSearch.depth;
    kept.firstMover = firstMover;
}

void RestoreGame() {
    gamePosition = kept.position;
    options.computerColor = kept.computerColor;
    options.opponentColor = kept.opponentColor;
    options.gameOver = kept.gameOver;
    for (int side = WHITE; side <= BLACK; side++) {
        clockLeft[side] = kept.clockLeft[side];
        movesLeft[side] = kept.movesLeft[side];
    }
    gameSearch.depth = kept.searchDepth;
    firstMover = kept.firstMover;
}

// The main menu bar back, a half-made move forgotten.
void LeaveSetup(HWND window) {
    setupMode = 0;
    // SetMenu does not destroy the bar it replaces, so the set-up bar's handle is fetched first
    // and destroyed once the window has let go of it.
    HMENU setupMenu = GetMenu(window);
    SetMenu(window, savedMenu);
    DrawMenuBar(window);
    DestroyMenu(setupMenu);
    savedMenu = nullptr;
    CancelHalfMadeMove(window);
}

}  // namespace

void BeginSetup(HWND window) {
    // Chosen twice during a search, it runs twice; the main menu bar must not
    // be put aside for the set-up bar.
    if (setupMode) return;
    setupMode = 1;
    KeepGame();
    // A board being set up shows no marks.
    RefreshBoard(window, 0, 0, 1, 0);
    HMENU setupMenu = CreateMenu();
    AppendMenuA(setupMenu, MF_STRING, IDM_DONE, "&Done");
    AppendMenuA(setupMenu, MF_STRING, IDM_CANCEL_SETUP, "&Cancel");
    savedMenu = GetMenu(window);
    SetMenu(window, setupMenu);
    DrawMenuBar(window);
}

// The counts are tested before the rebuild, because the piece lists have room for 16 a side and
// the last test needs a king to look up. Two white kings, for example, make kings[WHITE] 2 and end
// the test before anything is rebuilt.
const char* SetupProblem() {
    int kings[2] = {0, 0}, pieces[2] = {0, 0}, pawns[2] = {0, 0};
    for (int square = 0; square < 64; square++) {
        int colour = gamePosition.squareColor[square], piece = gamePosition.squarePiece[square];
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
    // CyclePieceAt changes only the square arrays, so pieceSquares must be rebuilt before its
    // entry 0 is read as the king's square.
    RecomputePositionState(gamePosition);
    // The user moves first and could take a king left in check.
    if (IsSquareAttacked(gamePosition, gamePosition.pieceSquares[options.computerColor][0], options.opponentColor))
        return "This position cannot be played: the computer's king is in check with you to move.";
    return nullptr;
}

void EndSetup(HWND window) {
    if (!setupMode) return;
    // A refused board returns before LeaveSetup, so the set-up menu and the kept game stay and
    // Cancel still works.
    if (const char* problem = SetupProblem()) {
        WarnBox(window, problem);
        return;
    }
    LeaveSetup(window);
    gamePosition.movesPlayed = 0;
    gamePosition.fiftyMoveBase = gamePosition.recordStartBase = FIRST_POSITION_BASE;
    ClearRepetitionCounts(gamePosition);
    ForgetSearch(gameSearch);
    // A new position is a new game, also after a game that had ended.
    options.gameOver = 0;
    ClearVerdict();
    ForgetReadGame();
    ForgetGameAnalysis();
    RecomputePositionState(gamePosition);
    ResetEvaluationState(gameSearch.eval);
    // The marks of the new position: a king in check, no last move.
    RefreshBoard(window, 0, 0, 1, 0);
    RefreshMoveList(window);
    // The user starts, as SetupProblem assumed when it tested the computer's king.
    firstMover = options.opponentColor;
    EndIfOverOnBoard();
    SetStatusText(STATUS_COMPUTER_MOVE, "");
    GiveTurn(window, 0);
}

void CancelSetup(HWND window) {
    if (!setupMode) return;
    LeaveSetup(window);
    // Restoring after LeaveSetup gives the kept position the last word over whatever dropping a
    // half-made move did to the board.
    RestoreGame();
    RefreshBoard(window, 0, 0, 1, 0);
    RefreshMoveList(window);
    GiveTurn(window, 0);
}

void CyclePieceAt(HWND window, int x, int y) {
    int screenSquare = SquareAt(x, y);
    if (screenSquare == -1) return;
    int square = BoardSquareOf(screenSquare);
    int& piece = gamePosition.squarePiece[square];
    int& colour = gamePosition.squareColor[square];
    if (colour == NEUTRAL || piece == NO_PIECE) {
        piece = KING;
        colour = WHITE;
    } else if (piece > PAWN) {
        // Piece numbers fall from KING to PAWN, so counting down walks through one colour; a white
        // pawn then becomes a black king, and a black pawn leaves the square empty.
        piece--;
    } else if (colour == WHITE) {
        piece = KING;
        colour = BLACK;
    } else {
        piece = NO_PIECE;
        colour = NEUTRAL;
    }
    RefreshBoard(window, square, square, 0, 0);
}
