#include "moveentry.h"

#include <cstring>

#include "../engine/position/attack.h"
#include "../engine/position/movegen.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/repetition.h"
#include "../resources/strings.h"
#include "../engine/position/notation.h"

MoveNode matchedNode;
UndoValues matchedValues;

namespace {
int TextMatches(const char* text) {
    for (const char* form : moveText)
        if (std::strcmp(text, form) == 0) return 1;
    return 0;
}
}  // namespace

int MatchUserMove(Position& pos, WindowHandle window, const char* text, int mode, Move& playedMove) {
    playedMove = NO_MOVE;
    const int user = options.opponentColor;
    if (mode == MATCH_TAKE_BACK) {
        RetractMove(pos, user, matchedNode, matchedValues);
        return 0;
    }
    // A full game leaves the rest of the Game List to the search line.
    if (pos.movesPlayed >= GAME_MOVE_LIMIT) return 0;

    MoveTree tree;
    tree.plyStart[1] = 0;
    GenerateAllMoves(pos, tree, noOrdering, user, 1);
    int matches = 0;
    for (int i = tree.plyStart[1]; i < tree.plyStart[2]; i++) {
        const MoveNode& node = tree.nodes[i];
        FormatMove(pos, node.from, node.to, node.flags);
        if (TextMatches(text)) {
            matches++;
            matchedNode = node;
        }
    }
    if (matches > 1) {
        StringBox(window, IDS_AMBIGUOUS_MOVE, IDS_CAPTION);
        return 0;
    }
    if (matches == 0) return 0;

    int unusedIncrement = 0;
    ApplyMove(pos, user, matchedNode, matchedValues, unusedIncrement);
    if (IsSquareAttacked(pos, pos.pieceSquares[user][0], options.computerColor)) {
        RetractMove(pos, user, matchedNode, matchedValues);
        StringBox(window, IDS_ILLEGAL_MOVE, IDS_CAPTION);
        return 0;
    }
    if (mode == MATCH_TRY) return 1;

    const int from = matchedNode.from;
    const int to = matchedNode.to;
    const int flags = matchedNode.flags;
    RefreshBoard(window, from, to, 0, flags);
    RestartDrawCountsAfter(pos, to, flags);
    GameEntry& entry = pos.gameList[pos.movesPlayed];
    entry.score = 0;
    entry.depth = 0;
    entry.nodes = 0;
    UpdateElapsedTime(1);
    entry.time = elapsedTime;
    // Charged with or without a time control; only the computer's count
    // starts a new period.
    clockLeft[user] -= elapsedTime;
    movesLeft[user] -= 1;
    playedMove = MakeMove(from, to);
    FormatMove(pos, from, to, 0);
    return 1;
}
