/*
 * Picks one sound for the latest move from the position it led to, and plays it without waiting.
 * The move must already be made in gamePosition.
 */
#include "sounds.h"

#include <windows.h>

#include <mmsystem.h>

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/ending.h"
#include "resource.h"
#include "turn_state.h"
#include "window_state.h"

namespace {

// Indexed by GameSound's value, so the order must match the enum: CASTLING is 3 and finds
// IDW_CASTLING.
constexpr int soundResources[] = {IDW_MOVE, IDW_CAPTURE, IDW_CHECK, IDW_CASTLING, IDW_END, IDW_LOW_TIME};

// The king went two files in one move.
bool IsCastling(const Position& pos, Move move) {
    const int to = MoveTo(move) & 63;
    // From file 4 to file 6 gives -2, to file 2 gives 2; an ordinary king step gives at most 1
    // either way.
    const int files = FileOf(MoveFrom(move) & 63) - FileOf(to);
    return pos.squarePiece[to] == KING && (files == 2 || files == -2);
}

GameSound SoundOfLastMove(Position& pos) {
    const int side = SideToMove(pos, firstMover);
    const GameEnding ending = EndingOf(pos, side);
    // Tested before check, since a mated king is also in check.
    if (ending == GameEnding::CHECKMATE || ending == GameEnding::STALEMATE ||
        ending == GameEnding::INSUFFICIENT_MATERIAL)
        return GameSound::END;
    if (CheckedKingSquare(pos, side) >= 0) return GameSound::CHECK;
    const GameEntry& entry = pos.gameList[pos.movesPlayed];
    if (IsCastling(pos, entry.move)) return GameSound::CASTLING;
    return entry.capturedPiece != NO_PIECE ? GameSound::CAPTURE : GameSound::MOVE;
}

}  // namespace

bool PlayGameSound(GameSound sound) {
    if (!options.toneOn) return false;
    const int id = soundResources[static_cast<int>(sound)];
    return PlaySoundA(MAKEINTRESOURCEA(id), programInstance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void PlayMoveSound() {
    // The latest move is gameList[movesPlayed], so with no moves there is no entry to read.
    if (gamePosition.movesPlayed > 0) PlayGameSound(SoundOfLastMove(gamePosition));
}
