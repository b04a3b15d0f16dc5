/*
 * Carries what finished nodes learned into the move ordering of later ones, through SearchContext
 * tables that UpdateMoveOrdering writes and SetPreferredMoves reads before a node's moves are
 * generated.
 */
#include "killers.h"

#include <cstring>

namespace {
constexpr int HISTORY_CEILING = 150;
}  // namespace

void SetPreferredMoves(SearchContext& ctx, int ply) {
    Move* preferred = ctx.order.preferred;
    preferred[0] = ctx.suggestedMove != NO_MOVE ? ctx.suggestedMove : ctx.lineMove[ply];
    preferred[1] = ctx.killerMove[ply];
    preferred[2] = ctx.formerKiller[ply];
    preferred[3] = ctx.plyBestMove[ply];
    // At ply 2 this would read ply 0, which no node fills.
    preferred[4] = ply > 2 ? ctx.killerMove[ply - 2] : NO_MOVE;
}

void ClearMoveOrdering(SearchContext& ctx) {
    std::memset(ctx.order.history, 0, HISTORY_BYTES);
    for (int ply = 0; ply < PLY_TABLE_SIZE; ply++)
        ctx.lineMove[ply] = ctx.killerMove[ply] = ctx.formerKiller[ply] = ctx.plyBestMove[ply] = NO_MOVE;
}

void UpdateMoveOrdering(SearchContext& ctx, const Position& pos, int side, int ply, int depth, Move best, int bestScore,
                        int beta) {
    uint8_t& entry = ctx.order.history[HistoryIndex(side, MoveFrom(best), MoveTo(best))];
    // An entry may pass the ceiling by one raise but never wraps.
    if (entry < HISTORY_CEILING) {
        // Summed as int: 149 with depth 60 gives 269, stored as 255, where a uint8_t would wrap to
        // 13.
        const int raised = entry + 2 * depth;
        entry = static_cast<uint8_t>(raised < 255 ? raised : 255);
    }
    // A recapture on the square of the last move teaches only History.
    if (MoveTo(best) != MoveTo(pos.gameList[pos.movesPlayed].move)) {
        if (bestScore > beta) {
            // Shifting down a move that is already the killer would fill both slots with it.
            if (best != ctx.killerMove[ply]) {
                ctx.formerKiller[ply] = ctx.killerMove[ply];
                ctx.killerMove[ply] = best;
            }
        } else {
            ctx.plyBestMove[ply] = best;
        }
    }
    // Kept only for a winning mate score; any other result clears the slot.
    ctx.lineMove[ply] = bestScore > SCORE_MATE_BOUND ? best : NO_MOVE;
}
