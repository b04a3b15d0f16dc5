/*
 * Puts the options, settings, hash table, board and clocks back to the start of a game, with the
 * computer playing Black. The squares are filled before the state derived from them, and the
 * display is refreshed last so that it copies the finished position.
 */
#include "newgame.h"

#include "eval/examine.h"
#include "position/board.h"
#include "position/makemove.h"
#include "position/options.h"
#include "position/tables.h"
#include "search/clock.h"
#include "search/driver.h"
#include "search/search.h"
#include "search/ttable.h"

namespace {
constexpr Move FIRST_HINT = 12 * 256 + 20;  // e2-e3
}  // namespace

void StartNewGame(WindowHandle window) {
    ResetSearchContext(gameSearch);
    if (options.statsShown) {
        CloseStatsWindow(window);
        options.statsShown = 0;
    }

    options.bothSides = 0;
    options.reverseBoard = 0;
    options.gameOver = 0;
    gameSettings = EngineSettings{};
    // Copied after the reset above; the other way round, the search would keep the previous game's
    // settings.
    gameSearch.settings = gameSettings;
    options.toneOn = 1;
    options.easyMode = 1;
    gameTable.hashOn = 1;
    lastElapsed = 0;
    gameSearch.eval.randomMargin = 0;
    gamePosition.movesPlayed = 0;
    gamePosition.fiftyMoveBase = gamePosition.recordStartBase = FIRST_POSITION_BASE;
    hintMove = FIRST_HINT;

    ClearRepetitionCounts(gamePosition);

    for (int side = WHITE; side <= BLACK; side++) gamePosition.hasCastled[side] = 0;
    ponderTime = 0;

    options.opponentColor = WHITE;
    options.computerColor = BLACK;

    gameTable.Clear();

    FillPieceSquareKeys();

    for (int s = 0; s < 64; s++) {
        gamePosition.squarePiece[s] = initialPieces[s];
        gamePosition.squareColor[s] = initialColors[s];
        gamePosition.squareMoveCount[s] = 0;
    }

    // A running time control keeps its terms and only restarts. Without one or a fixed move time,
    // 60 moves in 300 seconds is set, 5 seconds a move on average.
    if (options.tcOn == 1) {
        ResetTimeControl();
    } else if (options.fixedMoveTime == 0) {
        options.operatorTime = 1;
        options.tcMoves = 60;
        options.tcSeconds = 300;
        options.tcIncrement = 0;
        options.tcOn = TimeControlRuns();
        ResetTimeControl();
    }

    RecomputePositionState(gamePosition);
    // No move has been made yet, and 0 would be a real square, a1.
    gamePosition.lastTo = -1;

    turnStart = CurrentTime();
    UpdateElapsedTime(1);

    RefreshBoard(window, 0, 0, 1, 0);
}
