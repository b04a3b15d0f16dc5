#include "ending.h"

#include "../engine/position/attack.h"
#include "../engine/position/board.h"
#include "../engine/position/dead.h"
#include "../engine/position/perft.h"
#include "../engine/search/repetition.h"

namespace {

// A hundred half-moves without a capture or a pawn move.
constexpr int FIFTY_MOVE_PLIES = 100;
// The position stands for the third time: two earlier occurrences.
constexpr int THIRD_OCCURRENCE = 2;

}  // namespace

int SideToMove(int fallback) {
    if (gamePosition.movesPlayed <= 0) return fallback;
    const int mover = gamePosition.squareColor[MoveTo(gamePosition.gameList[gamePosition.movesPlayed].move) & 63];
    return mover == NEUTRAL ? fallback : otherSide[mover];
}

int CheckedKingSquare(int side) {
    if (side != WHITE && side != BLACK) return -1;
    // Scanned, not read from the piece lists, which a board being set up
    // leaves behind.
    for (int s = 0; s < 64; s++)
        if (gamePosition.squarePiece[s] == KING && gamePosition.squareColor[s] == side)
            return IsSquareAttacked(gamePosition, s, otherSide[side]) ? s : -1;
    return -1;
}

GameEnding EndingOf(int side) {
    if (Perft(gamePosition, side, 1) == 0)
        return CheckedKingSquare(side) >= 0 ? GameEnding::CHECKMATE : GameEnding::STALEMATE;
    if (IsDeadPosition(gamePosition)) return GameEnding::INSUFFICIENT_MATERIAL;
    if (gamePosition.movesPlayed - gamePosition.fiftyMoveBase >= FIFTY_MOVE_PLIES) return GameEnding::FIFTY_MOVES;
    if (CountRepetitions(gamePosition) >= THIRD_OCCURRENCE) return GameEnding::REPETITION;
    return GameEnding::NONE;
}
