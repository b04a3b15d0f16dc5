#include "repetition.h"

#include "../position/board.h"
#include "../position/makemove.h"
#include "../position/options.h"

int CountRepetitions(const Position& pos) {
    // Fewer than four reversible moves cannot bring a position back.
    if (pos.movesPlayed <= pos.fiftyMoveBase + 3) return 0;
    int counter[64] = {};
    int differing = 0;
    int count = 0;
    // Walking back, a square's counter is +1 once a piece has left it since
    // that earlier position and -1 once one has arrived.
    // A set-up position's halfmove clock reaches before the record's first entry.
    for (int i = pos.movesPlayed; i > pos.fiftyMoveBase && i >= 1; i--) {
        const Move m = pos.gameList[i].move;
        differing += ++counter[MoveFrom(m) & 63] == 0 ? -1 : 1;
        differing += --counter[MoveTo(m) & 63] == 0 ? -1 : 1;
        // The same squares with the other side to move are no repetition.
        if (differing == 0 && (pos.movesPlayed - i) % 2 == 1) count++;
    }
    return count;
}

int DrawScore(const SearchContext& ctx, int side) {
    // Without contempt the side does not matter: a search beside the game reads nothing of it.
    if (ctx.settings.contempt == 0) return 0;
    return side == options.computerColor ? ctx.settings.contempt : -ctx.settings.contempt;
}
