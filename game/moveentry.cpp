/*
 * Looks up the user's input among the generated moves, makes the move on the board and retracts it
 * if the king is then attacked. Trying a move stops there, with the move still on the board for
 * the caller to take back. Playing it goes on to redraw the board, fill in the move's Game List
 * entry and charge the clock.
 */
#include "moveentry.h"

#include "../engine/position/attack.h"
#include "../engine/position/movegen.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/repetition.h"
#include "../resources/strings.h"
#include "game_clock.h"

int MatchUserMove(Position& pos, WindowHandle window, const MoveInput& input, int mode, MatchedMove& matched) {
    matched = MatchedMove{};
    const int user = options.opponentColor;
    // A full game leaves the rest of the Game List to the search line.
    if (pos.movesPlayed >= GAME_MOVE_LIMIT) return 0;

    MoveTree tree;
    tree.plyStart[1] = 0;
    GenerateAllMoves(pos, tree, noOrdering, user, 1);
    int found = -1;
    for (int i = tree.plyStart[1]; i < tree.plyStart[2] && found < 0; i++)
        if (Names(input, tree.nodes[i])) found = i;
    if (found < 0) return 0;

    MatchedMove made{tree.nodes[found], {}};
    int unusedIncrement = 0;
    ApplyMove(pos, user, made.node, made.undo, unusedIncrement);
    // Generated moves may leave the king attacked, so the test needs the move made; the king is
    // the first entry of the side's piece list.
    if (IsSquareAttacked(pos, pos.pieceSquares[user][0], options.computerColor)) {
        RetractMove(pos, user, made.node, made.undo);
        StringBox(window, IDS_ILLEGAL_MOVE, IDS_CAPTION);
        return 0;
    }
    matched = made;
    if (mode == MATCH_TRY) return 1;

    const int from = made.node.from;
    const int to = made.node.to;
    const int flags = made.node.flags;
    RefreshBoard(window, from, to, 0, flags);
    RestartDrawCountsAfter(pos, to, flags);
    // ApplyMove has already counted the move, so movesPlayed is the index of its own entry. No
    // search produced it, hence the zero score, depth and nodes.
    GameEntry& entry = pos.gameList[pos.movesPlayed];
    entry.score = 0;
    entry.depth = 0;
    entry.nodes = 0;
    UpdateElapsedTime(1);
    entry.time = elapsedTime;
    ChargeMove(gameClock, pos, user, ClockNowMs());
    return 1;
}

// The tried move must be the last one made on pos, since its undo values belong to the position
// right after it.
void TakeBackUserMove(Position& pos, const MatchedMove& tried) {
    RetractMove(pos, options.opponentColor, tried.node, tried.undo);
}
