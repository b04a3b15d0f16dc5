/*
 * Takes moves back on a separate board record, newest first, and writes shown only once every step
 * has succeeded.
 */
#include "record_position.h"

#include "../engine/position/makemove.h"
#include "drawcounts.h"
#include "game_moves.h"
#include "unwind.h"

int PositionAfterPly(const Position& game, int ply, Position& shown) {
    if (ply < 0 || ply > game.movesPlayed) return 0;
    BoardRecord board;
    CopyBoardRecord(game, board);
    for (int i = game.movesPlayed; i > ply; i--)
        if (!UnwindGameEntry(board, game.gameList, i)) return 0;
    // Copies the whole Game List too; movesPlayed below hides the entries after ply.
    shown = game;
    StoreBoardRecord(shown, board);
    shown.movesPlayed = ply;
    shown.lastTo = ply > 0 ? MoveTo(shown.gameList[ply].move) & 63 : -1;
    RecomputePositionState(shown);
    shown.enPassantSquare = RecordEnPassantSquare(shown);
    RebuildDrawCounts(shown);
    return 1;
}
