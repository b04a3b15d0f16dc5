#include "killers.h"

#include <cstring>

#include "state.h"

Move lineMove[PLY_TABLE_SIZE];
Move killerMove[PLY_TABLE_SIZE];
Move formerKiller[PLY_TABLE_SIZE];
Move plyBestMove[PLY_TABLE_SIZE];

namespace {
constexpr int HISTORY_CEILING = 150;
}  // namespace

void SetPreferredMoves(int ply) {
    preferredMoves[0] = suggestedMove != NO_MOVE ? suggestedMove : lineMove[ply];
    preferredMoves[1] = killerMove[ply];
    preferredMoves[2] = formerKiller[ply];
    preferredMoves[3] = plyBestMove[ply];
    preferredMoves[4] = ply > 2 ? killerMove[ply - 2] : NO_MOVE;
}

void ClearMoveOrdering() {
    std::memset(History, 0, HISTORY_BYTES);
    for (int ply = 0; ply < PLY_TABLE_SIZE; ply++)
        lineMove[ply] = killerMove[ply] = formerKiller[ply] = plyBestMove[ply] = NO_MOVE;
}

void UpdateMoveOrdering(const Position& pos, int side, int ply, int depth, Move best, int bestScore, int beta) {
    uint8_t& entry = History[HistoryIndex(side, MoveFrom(best), MoveTo(best))];
    // An entry may pass the ceiling by one raise but never wraps.
    if (entry < HISTORY_CEILING) {
        const int raised = entry + 2 * depth;
        entry = static_cast<uint8_t>(raised < 255 ? raised : 255);
    }
    // A recapture on the square of the last move teaches only History.
    if (MoveTo(best) != MoveTo(pos.gameList[pos.movesPlayed].move)) {
        if (bestScore > beta) {
            if (best != killerMove[ply]) {
                formerKiller[ply] = killerMove[ply];
                killerMove[ply] = best;
            }
        } else {
            plyBestMove[ply] = best;
        }
    }
    lineMove[ply] = bestScore > SCORE_MATE_BOUND ? best : NO_MOVE;
}
