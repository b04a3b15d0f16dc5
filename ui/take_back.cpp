#include "take_back.h"

#include "board_view.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/game_moves.h"
#include "game/undo.h"
#include "play_preferences.h"
#include "turn.h"

namespace {

// The game as it was before the first take-back of a series, the plies each
// take-back of it started from (the last the latest), and where the latest
// take-back or replay left the game.
Position takenBackGame;
int takeBackEnds[GAME_LIST_SIZE];
int takeBacks = 0;
int redoPly = -1;
uint32_t redoKey = 0;

void NoteWhereRedoStands() {
    redoPly = gamePosition.movesPlayed;
    redoKey = gamePosition.positionKey;
}

// The side that played entry `index` of the game.
int MoverOf(int index) {
    const int first = GameStartSide(gamePosition);
    return index % 2 == 1 ? first : otherSide[first];
}

}  // namespace

void TakeBackToPly(HWND window, int ply) {
    const int user = options.opponentColor;
    // Each take-back hands the user the other side for a moment; the board
    // must not turn for it.
    const int keptAutoReverse = autoReverse;
    autoReverse = 0;
    while (gamePosition.movesPlayed > ply) TakeBackMove(gamePosition, window);
    autoReverse = keptAutoReverse;
    options.opponentColor = user;
    options.computerColor = otherSide[user];
    if (FaceUsersSide(window)) RepaintBoard(window);
    SetStatusText(STATUS_COMPUTER_MOVE, "");
    GiveTurn(window, 0);
}

int RedoAvailable() {
    return takeBacks > 0 && gamePosition.movesPlayed == redoPly && gamePosition.positionKey == redoKey;
}

void ForgetRedo() { takeBacks = 0; }

void CommandTakeBack(HWND window) {
    int userMove = gamePosition.movesPlayed;
    while (userMove >= 1 && MoverOf(userMove) != options.opponentColor) userMove--;
    if (userMove < 1) return;
    if (!RedoAvailable()) {
        takenBackGame = gamePosition;
        takeBacks = 0;
    }
    takeBackEnds[takeBacks++] = gamePosition.movesPlayed;
    TakeBackToPly(window, userMove - 1);
    NoteWhereRedoStands();
}

void CommandRedo(HWND window) {
    if (!RedoAvailable()) return;
    const int end = takeBackEnds[--takeBacks];
    while (gamePosition.movesPlayed < end && ReplayTakenBackMove(gamePosition, takenBackGame, window)) {
    }
    NoteWhereRedoStands();
    EndIfOverOnBoard();
    // The user's move the computer had not answered is answered now.
    GiveTurn(window, 1);
}
