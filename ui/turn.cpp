#include "turn.h"

#include <memory>

#include "board_geometry.h"
#include "engine/position/board.h"
#include "engine/position/dead.h"
#include "engine/position/options.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "game/computer_move.h"
#include "engine/search/search.h"
#include "game/ending.h"
#include "game/moveentry.h"
#include "clock_view.h"
#include "engine/frontend.h"
#include "game/game_clock.h"
#include "live_analysis.h"
#include "promotion.h"
#include "search_worker.h"
#include "sounds.h"
#include "window_state.h"

namespace {

// The search the worker runs: whose it is, and the turn that follows it.
int searchSide;
UINT turnAfterSearch;

void StartSearch(HWND window, const Position& root, int side, int mode, UINT turnAfter) {
    searchNesting = 1;
    playSearchNesting = mode == MODE_PLAY;
    dropSearchResult = 0;
    searchSide = side;
    turnAfterSearch = turnAfter;
    OnComputerSearchStart(mode == MODE_PONDER ? hintMove : NO_MOVE);
    BeginComputerSearch(gameSearch, side, mode);
    StartSearchWorker(window, root, side, mode);
}

// Thinks on the user's time about the reply to the predicted move hintMove,
// made on a copy of the game for the search. Silently: a beep here would
// cut the computer's move sound short, and Tone off is silent.
void ThinkOnUsersTime(HWND window) {
    turnStart = CurrentTime();
    // The Game List makes a position too large for the stack.
    const auto predictedGame = std::make_unique<Position>(gamePosition);
    MatchedMove predicted;
    if (MatchUserMove(*predictedGame, window, {MoveFrom(hintMove), MoveTo(hintMove), NO_PIECE}, MATCH_TRY, predicted))
        StartSearch(window, *predictedGame, options.computerColor, MODE_PONDER, MSG_USER_TURN);
    else
        ponderTime = CurrentTime() - turnStart;
}

void EndTheGame() {
    options.gameOver = 1;
    hintMove = NO_MOVE;
}

// Play cannot go on from a dead position: the game is drawn as it stands.
void EndOnDeadPosition() {
    if (!options.gameOver && IsDeadPosition(gamePosition)) EndTheGame();
}

void UserTurn(HWND window) {
    EndOnDeadPosition();
    // The turn has settled: the analysis may go on.
    NoteShownPositionChanged(window);
    if (options.bothSides && !options.gameOver) {
        StartSearch(window, gamePosition, options.opponentColor, MODE_PLAY, MSG_COMPUTER_TURN);
        return;
    }
    if (options.gameOver) {
        // The turn line tells how the game ended.
        ShowTurn();
        return;
    }
    userTurn = 1;
    ponderTime = 0;
    clockSide = options.opponentColor;
    ShowTurn();
    if (hintMove != NO_MOVE && !options.easyMode && !bookLines) ThinkOnUsersTime(window);
}

void ComputerTurn(HWND window) {
    EndOnDeadPosition();
    if (!options.gameOver) {
        StartSearch(window, gamePosition, options.computerColor, MODE_PLAY, MSG_USER_TURN);
        return;
    }
    PostTurnMessage(window, MSG_USER_TURN);
}

struct HeldInput {
    UINT message;  // WM_COMMAND, MSG_USER_MOVE or MSG_SETUP_MOVE
    WPARAM wParam;
    CommandAction run;
    AfterHeldInput after;
};

// A stopped search dispatches nothing more, so little can pile up here.
constexpr int HELD_INPUT_SIZE = 8;
HeldInput held[HELD_INPUT_SIZE];
int heldCount = 0;

void Hold(const HeldInput& input) {
    if (searchNesting > 0) StopComputerSearch();
    if (heldCount == HELD_INPUT_SIZE) {
        MessageBeep(MB_OK);
        return;
    }
    held[heldCount++] = input;
}

// Carries the held input out in order; then, unless it posted a turn message
// or gave the turn itself, posts turn again.
void RunHeldInput(HWND window, UINT turn) {
    unsigned postedBefore = turnMessagesPosted;
    bool ownTurn = false;
    while (heldCount > 0) {
        HeldInput input = held[0];
        heldCount--;
        for (int i = 0; i < heldCount; i++) held[i] = held[i + 1];
        ownTurn = ownTurn || input.after == AfterHeldInput::OWN_TURN;
        if (input.message == WM_COMMAND)
            input.run(window, static_cast<int>(input.wParam));
        else if (input.message == MSG_USER_MOVE)
            OnUserMove(window, input.wParam);
        else
            OnSetupMove(window, input.wParam);
    }
    if (turnMessagesPosted == postedBefore && !ownTurn) PostTurnMessage(window, turn);
}

}  // namespace

int MoveSquares(WPARAM squares, int& from, int& to) {
    if (squares > 0xFFFF || (squares >> 8) > 63 || (squares & 0xFF) > 63) return 0;
    from = BoardSquareOf(static_cast<int>(squares >> 8));
    to = BoardSquareOf(static_cast<int>(squares & 0xFF));
    return 1;
}

void PostTurnMessage(HWND window, UINT message) {
    turnMessagesWaiting++;
    turnMessagesPosted++;
    PostMessageA(window, message, 0, 0);
}

void ResetTurnState() {
    searchNesting = 0;
    dropSearchResult = 0;
    playSearchNesting = 0;
    firstMover = WHITE;
    turnMessagesWaiting = 0;
    heldCount = 0;
}

void ShowGameStatus() {
    ShowComputerSide();
    clockSide = SideToMove(gamePosition, firstMover);
    ShowTurn();
    ShowBothClocks();
}

void EndIfOverOnBoard() {
    if (EndingOf(gamePosition, SideToMove(gamePosition, firstMover)) != GameEnding::NONE) EndTheGame();
}

void EndByVerdict(const GameVerdict& verdict) {
    gameVerdict = verdict;
    // An ended game's clocks show no turn under way: the one cut short keeps its time.
    StopClockAtEnd(gameClock, gamePosition, SideToMove(gamePosition, firstMover), ClockNowMs());
    EndTheGame();
    userTurn = 0;
    if (searchNesting > 0) {
        dropSearchResult = 1;
        StopComputerSearch();
    }
    ShowTurn();
    ShowBothClocks();
    PlayGameSound(GameSound::END);
}

void EndOnTime(int side) {
    gameClock.leftMs[side] = 0;
    GiveTimeVerdict(gamePosition, side);
    EndByVerdict(gameVerdict);
}

void GiveTurn(HWND window, int computerMayStart) {
    // The side to move's time runs from here.
    turnStart = CurrentTime();
    RestartGameClock();
    ShowGameStatus();
    // Given at once, not by a posted turn message: a command chosen next
    // must not wait for it.
    if (!options.gameOver && SideToMove(gamePosition, firstMover) == options.opponentColor) {
        userTurn = 1;
        ponderTime = 0;
        return;
    }
    // Clicks must not pass for a move of the computer's side.
    userTurn = 0;
    if (!options.gameOver && computerMayStart) PostTurnMessage(window, MSG_COMPUTER_TURN);
}

void HoldCommand(CommandAction run, int id, AfterHeldInput after) {
    Hold(HeldInput{WM_COMMAND, static_cast<WPARAM>(id), run, after});
}

void HoldMove(UINT message, WPARAM squares) { Hold(HeldInput{message, squares, nullptr, AfterHeldInput::KEEP_TURN}); }

int InputHeld() { return heldCount > 0; }

void OnTurnMessage(HWND window, UINT message) {
    if (turnMessagesWaiting > 0) turnMessagesWaiting--;
    // Input held back during the search takes this turn's place.
    if (InputHeld()) {
        RunHeldInput(window, message);
        return;
    }
    // While the board is set up the game rests; "&Done" gives the user the turn.
    if (setupMode) return;
    if (message == MSG_USER_TURN)
        UserTurn(window);
    else
        ComputerTurn(window);
}

void OnSearchDone(HWND window, WPARAM searchNumber) {
    SearchResult result;
    if (!TakeSearchResult(searchNumber, result)) return;
    const bool played = playSearchNesting > 0;
    searchNesting = 0;
    playSearchNesting = 0;
    if (!played) {
        // The predicted move is not on the game's board; the next search
        // goes on from this one's depth less the move the user makes.
        if (gameSearch.depth > 0) gameSearch.depth--;
        ponderTime = CurrentTime() - turnStart;
        if (InputHeld() && turnMessagesWaiting == 0) RunHeldInput(window, MSG_USER_TURN);
        NoteShownPositionChanged(window);
        return;
    }
    // The user meant their own move: the answer is dropped, not played and taken back.
    const int before = gamePosition.movesPlayed;
    if (!dropSearchResult) PlayComputerMove(gameSearch, gamePosition, window, searchSide, result);
    if (gamePosition.movesPlayed > before) PlayMoveSound();
    // Held input may take the user's turn's place and must find the game over.
    if (turnAfterSearch == MSG_USER_TURN) EndOnDeadPosition();
    PostTurnMessage(window, turnAfterSearch);
}

void EndSearchForGood() {
    StopSearchWorker();
    searchNesting = 0;
    playSearchNesting = 0;
}

void OnUserMove(HWND window, WPARAM squares) {
    // A move held back while a turn passed may find the game over, or the
    // computer's side to move; it is no move of the user's then.
    if (options.gameOver || SideToMove(gamePosition, firstMover) != options.opponentColor) return;
    userTurn = 0;
    clockSide = options.opponentColor;
    int from, to;
    if (!MoveSquares(squares, from, to)) {
        PostTurnMessage(window, MSG_USER_TURN);
        return;
    }
    int promotion = NO_PIECE;
    if (gamePosition.squarePiece[from] == PAWN && (to < 8 || to > 55)) promotion = AskPromotion(window);
    MatchedMove played;
    if (!MatchUserMove(gamePosition, window, {from, to, promotion}, MATCH_PLAY, played)) {
        PostTurnMessage(window, MSG_USER_TURN);
        return;
    }
    // Playing the predicted reply keeps what thinking on the user's time found.
    if (played.move() != hintMove) {
        ForgetSearch(gameSearch);
        ponderTime = 0;
    }
    UpdateElapsedTime(1);
    ShowBothClocks();
    PlayMoveSound();
    PostTurnMessage(window, MSG_COMPUTER_TURN);
}

void OnSetupMove(HWND window, WPARAM squares) {
    int from, to;
    if (!MoveSquares(squares, from, to)) return;
    gamePosition.squarePiece[to] = gamePosition.squarePiece[from];
    gamePosition.squareColor[to] = gamePosition.squareColor[from];
    gamePosition.squarePiece[from] = NO_PIECE;
    gamePosition.squareColor[from] = NEUTRAL;
    RefreshBoard(window, from, to, 0, 0);
}
