#include "draw_offer.h"

#include "../engine/position/board.h"
#include "ending.h"
#include "game_clock.h"

bool ComputerAcceptsDraw(const Position& pos, int computer) {
    int score = 0;
    if (pos.movesPlayed > 0) {
        // Its last move is the last entry or the one before (whose piece the
        // last move may have taken).
        const int lastMover = pos.squareColor[MoveTo(pos.gameList[pos.movesPlayed].move) & 63];
        const int own = lastMover == computer ? pos.movesPlayed : pos.movesPlayed - 1;
        if (own > 0) score = pos.gameList[own].score;
    }
    if (score < -DRAW_ACCEPT_MARGIN) return true;
    const int moveNumber = MovesMadeBy(pos, computer);
    return moveNumber > DRAW_ACCEPT_AFTER_MOVE && score <= DRAW_ACCEPT_MARGIN;
}

bool DrawClaimable(Position& pos, int side) {
    const GameEnding ending = EndingOf(pos, side);
    return ending == GameEnding::REPETITION || ending == GameEnding::FIFTY_MOVES;
}
