/*
 * Ends the game at the user's word: both commands do nothing once options.gameOver is set, and
 * otherwise give EndByVerdict a verdict, let the board's own ending stand, or leave the game
 * running.
 */
#include "game_commands.h"

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/draw_offer.h"
#include "game/ending.h"
#include "sounds.h"
#include "turn.h"

void CommandResign(HWND) {
    if (options.gameOver) return;
    EndByVerdict(GameVerdict{Verdict::RESIGNED, options.opponentColor});
}

void CommandOfferDraw(HWND) {
    if (options.gameOver) return;
    // The board's own ending (repetition, fifty moves) then names the draw.
    if (DrawClaimable(gamePosition, SideToMove(gamePosition, firstMover))) {
        EndIfOverOnBoard();
        ShowTurn();
        PlayGameSound(GameSound::END);
        return;
    }
    // Reached only when no draw can be claimed.
    if (ComputerAcceptsDraw(gamePosition, options.computerColor)) {
        EndByVerdict(GameVerdict{Verdict::DRAW_AGREED, options.opponentColor});
        return;
    }
    SetStatusText(STATUS_TURN, "The computer declines the draw");
}
