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

int SideToMove(const Position& pos, int fallback) {
    if (pos.movesPlayed <= 0) return fallback;
    const int mover = pos.squareColor[MoveTo(pos.gameList[pos.movesPlayed].move) & 63];
    return mover == NEUTRAL ? fallback : otherSide[mover];
}

int CheckedKingSquare(const Position& pos, int side) {
    if (side != WHITE && side != BLACK) return -1;
    // Scanned, not read from the piece lists, which a board being set up
    // leaves behind.
    for (int s = 0; s < 64; s++)
        if (pos.squarePiece[s] == KING && pos.squareColor[s] == side)
            return IsSquareAttacked(pos, s, otherSide[side]) ? s : -1;
    return -1;
}

GameEnding EndingOf(Position& pos, int side) {
    if (Perft(pos, side, 1) == 0)
        return CheckedKingSquare(pos, side) >= 0 ? GameEnding::CHECKMATE : GameEnding::STALEMATE;
    if (IsDeadPosition(pos)) return GameEnding::INSUFFICIENT_MATERIAL;
    if (pos.movesPlayed - pos.fiftyMoveBase >= FIFTY_MOVE_PLIES) return GameEnding::FIFTY_MOVES;
    if (CountRepetitions(pos) >= THIRD_OCCURRENCE) return GameEnding::REPETITION;
    return GameEnding::NONE;
}
