#include "clipboard.h"

#include <cstring>
#include <string>

#include "browse_state.h"
#include "engine/frontend.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "game/fen_write.h"
#include "game/game_moves.h"
#include "game/game_analysis.h"
#include "game/pgn_notes.h"
#include "game/pgn_read.h"
#include "game/pgn_write.h"
#include "game/position_keep.h"
#include "setup.h"
#include "turn.h"
#include "window_state.h"

namespace {

// Clipboard text has Windows line ends.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void PutText(HWND window, const std::string& text) {
    const std::string data = WithCrLf(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, data.size() + 1);
    if (!memory) return;
    char* target = static_cast<char*>(GlobalLock(memory));
    if (!target) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(target, data.c_str(), data.size() + 1);
    GlobalUnlock(memory);
    if (!OpenClipboard(window)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    CloseClipboard();
}

bool TakeText(HWND window, std::string& text) {
    if (!OpenClipboard(window)) return false;
    bool found = false;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const char* source = static_cast<const char*>(GlobalLock(memory))) {
            text.assign(source, strnlen(source, GlobalSize(memory)));
            found = true;
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return found;
}

// Sets up a FEN position; the reason it cannot be played, or "" when it is
// set up.
std::string PastePosition(const std::string& text) {
    const PlayOptions keptOptions = options;
    const Move keptHint = hintMove;
    const int keptDepth = gameSearch.depth;
    KeepPosition(gamePosition);
    std::string error;
    std::string problem;
    if (LoadFenGame(gamePosition, text, error) < 0) {
        problem = "This position cannot be played: " + error + ".";
    } else {
        // SetupProblem recomputes the board's state, which forgets the FEN's
        // en-passant square.
        const int passed = gamePosition.enPassantSquare;
        if (const char* setupProblem = SetupProblem()) problem = setupProblem;
        gamePosition.enPassantSquare = passed;
    }
    if (problem.empty()) {
        DropKeptPosition();
        ForgetReadGame();
        ForgetGameAnalysis();
        // A position starts a game with the time control's whole time.
        ResetTimeControl();
        return problem;
    }
    RestorePosition(gamePosition);
    options = keptOptions;
    hintMove = keptHint;
    gameSearch.depth = keptDepth;
    return problem;
}

}  // namespace

// The keys reach these while the board is set up too; a board being set up
// is no game to copy, and pasting waits for "&Done".
void CommandCopyPosition(HWND window) {
    if (!setupMode) PutText(window, GameFen(browsedPly >= 0 ? browsedPosition : gamePosition));
}

void CommandCopyGame(HWND window) {
    if (!setupMode) PutText(window, GamePgn(gamePosition, TodayPgnDate()));
}

void CommandPaste(HWND window) {
    if (setupMode) return;
    std::string text;
    std::string problem;
    if (!TakeText(window, text)) {
        problem = "The clipboard holds no text.";
    } else if (IsFenText(text)) {
        problem = PastePosition(text);
    } else {
        std::string error;
        if (LoadPgnGame(gamePosition, text, error) < 0) problem = "This game cannot be read: " + error + ".";
    }
    if (problem.empty()) {
        RefreshBoard(window, 0, 0, 1, 0);
        // The pasted game is the user's to go on with, from its first
        // position's side to move.
        firstMover = GameStartSide(gamePosition);
        EndIfOverOnBoard();
        SetStatusText(STATUS_COMPUTER_MOVE, "");
    } else {
        WarnBox(window, problem.c_str());
    }
    // Also after a refusal: a paste held during the computer's turn took
    // that turn's place.
    GiveTurn(window, 0);
}
