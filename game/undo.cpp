/*
 * Steps the game one half-move back or forward, keeping the board, the number of moves played, the
 * clocks' moves left and the draw counts in step. Going back unwinds a scratch board record,
 * stored only once the entry has proved to fit; going forward looks the recorded move up among the
 * legal ones and applies it. The forward step reads from a separate copy of the game, not from
 * entries beyond pos.movesPlayed.
 */
#include "undo.h"

#include "../engine/position/legal.h"
#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"
#include "drawcounts.h"
#include "game_moves.h"
#include "record_position.h"
#include "unwind.h"
#include "verdict.h"

void TakeBackMove(Position& pos, WindowHandle window) {
    BoardRecord board;
    CopyBoardRecord(pos, board);
    if (pos.movesPlayed < 1 || !UnwindGameEntry(board, pos.gameList, pos.movesPlayed)) return;
    StoreBoardRecord(pos, board);

    // This needs the board already stored and movesPlayed not yet lowered: the mover is back on
    // its origin square, whose colour names the side.
    if (PeriodMovesCounted()) movesLeft[pos.squareColor[MoveFrom(pos.gameList[pos.movesPlayed].move)]] += 1;
    pos.movesPlayed--;
    // One half-move back gives the turn to the other side, so the two roles swap; a second
    // take-back restores them.
    options.computerColor = otherSide[options.computerColor];
    options.opponentColor = otherSide[options.opponentColor];
    options.gameOver = 0;
    ClearVerdict();
    ForgetSearch(gameSearch);
    RefreshBoard(window, 0, 0, 1, 0);
    RecomputePositionState(pos);
    pos.enPassantSquare = RecordEnPassantSquare(pos);
    RebuildDrawCounts(pos);
}

namespace {
// The legal move of later's entry `index` on pos, promoting to the piece
// that entry put on its destination.
int FindLaterMove(Position& pos, const Position& later, int index, int side, MoveNode& found) {
    Position after;
    if (!PositionAfterPly(later, index, after)) return 0;
    const Move move = later.gameList[index].move;
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    for (int i = 0; i < count; i++) {
        if (moves[i].from != MoveFrom(move) || moves[i].to != MoveTo(move)) continue;
        // Promotions to different pieces share both squares, so the piece standing on the
        // destination after that ply tells them apart.
        if ((moves[i].flags & MOVE_PROMOTE) &&
            (moves[i].flags & PROMOTION_PIECE_MASK) != after.squarePiece[MoveTo(move)])
            continue;
        found = moves[i];
        return 1;
    }
    return 0;
}
}  // namespace

int ReplayTakenBackMove(Position& pos, const Position& later, WindowHandle window) {
    const int index = pos.movesPlayed + 1;
    if (index > later.movesPlayed) return 0;
    // Entry index of later continues pos only if both games made the same moves up to it.
    for (int i = 1; i < index; i++)
        if (pos.gameList[i].move != later.gameList[i].move) return 0;
    const int side = pos.squareColor[MoveFrom(later.gameList[index].move)];
    if (side != WHITE && side != BLACK) return 0;
    MoveNode node;
    if (!FindLaterMove(pos, later, index, side, node)) return 0;
    UndoValues undo;
    int unusedIncrement = 0;
    ApplyMove(pos, side, node, undo, unusedIncrement);
    RestartDrawCountsAfter(pos, node.to, node.flags);
    const GameEntry& was = later.gameList[index];
    GameEntry& entry = pos.gameList[pos.movesPlayed];
    entry.score = was.score;
    entry.depth = was.depth;
    entry.time = was.time;
    entry.nodes = was.nodes;
    // The take-back gave the move back to the time control.
    if (options.tcOn) movesLeft[side] -= 1;
    options.gameOver = 0;
    ForgetSearch(gameSearch);
    RefreshBoard(window, node.from, node.to, 0, node.flags);
    return 1;
}
