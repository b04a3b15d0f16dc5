/*
 * Holds the play options and resets the program for a new game. StartNewGame sets options, search
 * state, hash keys, board and clock in turn, and redraws the window last. The squares are laid out
 * before RecomputePositionState, so that the derived state comes from the new board.
 */
#include "options.h"

#include "../eval/examine.h"
#include "../search/clock.h"
#include "../search/driver.h"
#include "../search/repetition.h"
#include "../search/search.h"
#include "../search/ttable.h"
#include "board.h"
#include "makemove.h"
#include "tables.h"

// StartNewGame does not touch coordinatesOn, so the value set here lasts until something else
// changes it.
PlayOptions options = [] {
    PlayOptions initial{};
    initial.coordinatesOn = 1;
    return initial;
}();

namespace {
// The from square is in the high byte: 12 is file 4, rank 1, and 20 is file 4, rank 2, both
// counted from 0.
constexpr Move FIRST_HINT = 12 * 256 + 20;  // e2-e3
constexpr int NO_SCORE_YET = 12000;

// A reseedable generator of 30-bit draws (a 64-bit linear congruential
// generator; its top bits are well spread). Only the hash keys use it.
uint64_t keyGeneratorState;

void ReseedKeyGenerator(uint64_t seed) { keyGeneratorState = seed; }

uint32_t DrawKeyBits() {
    keyGeneratorState = keyGeneratorState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(keyGeneratorState >> 34);
}

void FillPieceSquareKeys() {
    ReseedKeyGenerator(1);
    for (int c = WHITE; c <= BLACK; c++)
        for (int p = PAWN; p <= KING; p++)
            for (int s = 0; s < 64; s++) {
                // Each key depends on its place in the sequence, so changing the loops or the
                // number of draws changes the keys that follow.
                const uint32_t a = DrawKeyBits(), b = DrawKeyBits(), c2 = DrawKeyBits(), d = DrawKeyBits();
                // Unsigned arithmetic wraps at 32 bits: the low 16 bits come from a alone, and b's
                // low 16 bits are added into the upper half.
                pieceSquareKeys[c][p][s].key = a + b * 65536u;
                pieceSquareKeys[c][p][s].lock = c2 + d * 65536u;
            }
}
}  // namespace

void StartNewGame(WindowHandle window) {
    ResetEvaluationState();
    if (options.statsShown) {
        CloseStatsWindow(window);
        options.statsShown = 0;
    }

    options.bothSides = 0;
    options.reverseBoard = 0;
    options.gameOver = 0;
    options.recaptureExtension = 1;
    options.toneOn = 1;
    options.easyMode = 1;
    options.hashOn = 1;
    lastElapsed = 0;
    nodeCount = 0;
    options.randomMargin = 0;
    options.aWindow = 90;
    options.bWindow = 90;
    options.evalWindow = 90;
    options.maxSearchDepth = 29;
    options.contempt = 0;
    movesPlayed = 0;
    fiftyMoveBase = 1;
    hintMove = FIRST_HINT;

    ClearRepetitionCounts();

    for (int side = WHITE; side <= BLACK; side++) hasCastled[side] = 0;
    captureFlag[0] = 0;
    pawnPushFlag[0] = 0;
    priorMoveScore[0] = NO_SCORE_YET;
    positionalPart[1] = NO_SCORE_YET;
    // No search carries over into a new game.
    searchDepth = 0;
    ponderTime = 0;

    options.opponentColor = WHITE;
    options.computerColor = BLACK;

    for (int i = 0; i < TREE_SIZE; i++) tree[i].from = tree[i].to = 0;

    options.probeLimit = 6;
    ClearTTable();

    FillPieceSquareKeys();

    for (int s = 0; s < 64; s++) {
        squarePiece[s] = initialPieces[s];
        squareColor[s] = initialColors[s];
        squareMoveCount[s] = 0;
    }

    // A running time control keeps its settings and only restarts. Otherwise, unless a fixed move
    // time is set, the game gets 60 moves in 5 minutes, and tcOn becomes 1 because 60 > 1.
    if (options.tcOn == 1) {
        ResetTimeControl();
    } else if (options.fixedMoveTime == 0) {
        options.operatorTime = 1;
        options.tcMoves = 60;
        options.tcMinutes = 5;
        options.tcOn = options.tcMoves > 1;
        ResetTimeControl();
    }

    RecomputePositionState();
    lastTo = -1;

    turnStart = CurrentTime();
    UpdateElapsedTime(1);

    RefreshBoard(window, 0, 0, 1, 0);
}
