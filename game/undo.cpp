#include "undo.h"

#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"
#include "drawcounts.h"
#include "game_moves.h"
#include "unwind.h"

void TakeBackMove(Position& pos, WindowHandle window) {
    BoardRecord board;
    CopyBoardRecord(pos, board);
    if (pos.movesPlayed < 1 || !UnwindGameEntry(board, pos.gameList, pos.movesPlayed)) return;
    StoreBoardRecord(pos, board);

    if (options.tcOn) movesLeft[pos.squareColor[MoveFrom(pos.gameList[pos.movesPlayed].move)]] += 1;
    pos.movesPlayed--;
    options.computerColor = otherSide[options.computerColor];
    options.opponentColor = otherSide[options.opponentColor];
    options.gameOver = 0;
    ForgetSearch(gameSearch);
    RefreshBoard(window, 0, 0, 1, 0);
    RecomputePositionState(pos);
    pos.enPassantSquare = RecordEnPassantSquare(pos);
    RebuildDrawCounts(pos);
}
