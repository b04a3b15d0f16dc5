#include "undo.h"

#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"
#include "drawcounts.h"
#include "game_moves.h"
#include "unwind.h"

void TakeBackMove(WindowHandle window) {
    BoardRecord board;
    CopyBoardRecord(board);
    if (gamePosition.movesPlayed < 1 || !UnwindGameEntry(board, gamePosition.gameList, gamePosition.movesPlayed))
        return;
    StoreBoardRecord(board);

    if (options.tcOn)
        movesLeft[gamePosition.squareColor[MoveFrom(gamePosition.gameList[gamePosition.movesPlayed].move)]] += 1;
    gamePosition.movesPlayed--;
    options.computerColor = otherSide[options.computerColor];
    options.opponentColor = otherSide[options.opponentColor];
    options.gameOver = 0;
    ForgetSearch();
    RefreshBoard(window, 0, 0, 1, 0);
    RecomputePositionState(gamePosition);
    gamePosition.enPassantSquare = RecordEnPassantSquare();
    RebuildDrawCounts();
}
