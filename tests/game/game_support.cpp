/*
 * Puts the global game into a known state for a test, plays moves given as text, and copies that
 * state so two moments can be compared. The game lives in globals such as gamePosition, options
 * and the clocks, so a test would inherit what the one before it left if SetUp did not run first.
 * SetUpPosition then replaces the board, PlayMoves acts for whichever side options.opponentColor
 * names, and snapshots taken before and after an action go to one of the two compare functions.
 */
#include "game_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/position/fen.h"
#include "engine/position/makemove.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/clock.h"
#include "game/game_clock.h"
#include "game/moveentry.h"
#include "game/game_analysis.h"
#include "game/pgn_notes.h"
#include "headless/headless.h"
#include "engine/newgame.h"

void GameTest::SetUp() {
    // The time control of a fresh start, whatever an earlier test chose.
    options.tcOn = 0;
    options.fixedMoveTime = 0;
    StartNewGame(nullptr);
    // As the window does for each new game.
    SetGameClockFromSeconds(gameClock, ClockNowMs());
    ForgetReadGame();
    ForgetGameAnalysis();
    // Last, so that boxes and refreshes recorded during the set-up do not count in the test.
    ResetHeadless();
}

void GameTest::SetUpPosition(const char* fen) {
    std::string error;
    const int side = SetPositionFromFen(gamePosition, fen, error);
    // A negative side means the FEN was refused; the assertion returns here, before the colours
    // are touched.
    ASSERT_GE(side, 0) << fen << ": " << error;
    options.opponentColor = side;
    options.computerColor = otherSide[side];
    ResetHeadless();
}

void GameTest::PlayMoves(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        MatchedMove played;
        ASSERT_EQ(MatchUserMove(gamePosition, nullptr, TextMove(gamePosition, options.opponentColor, text), MATCH_PLAY,
                                played),
                  1)
            << text;
        // The next text belongs to the other side, which must now be the user. After an odd number
        // of moves the user therefore has the other colour, after an even number the same one.
        SwapSides();
    }
}

std::string GameTest::TempPath(const char* name) { return temp.Path(name); }

void SwapSides() {
    options.opponentColor = otherSide[options.opponentColor];
    options.computerColor = otherSide[options.computerColor];
}

GameSnapshot TakeSnapshot() {
    GameSnapshot s;
    s.pieces.assign(gamePosition.squarePiece, gamePosition.squarePiece + 64);
    s.colors.assign(gamePosition.squareColor, gamePosition.squareColor + 64);
    s.moveCounts.assign(gamePosition.squareMoveCount, gamePosition.squareMoveCount + 64);
    for (int side = WHITE; side <= BLACK; side++) {
        s.derived.push_back(gamePosition.material[side]);
        s.derived.push_back(gamePosition.pawnMaterial[side]);
        s.derived.insert(s.derived.end(), gamePosition.pawnsOnFile[side], gamePosition.pawnsOnFile[side] + 8);
        s.derived.push_back(gamePosition.lastPieceIndex[side]);
        // A capture and its retraction may reorder a list; its squares count.
        std::vector<int> squares(gamePosition.pieceSquares[side],
                                 gamePosition.pieceSquares[side] + gamePosition.lastPieceIndex[side] + 1);
        // The first square keeps its place and is compared there; only the rest are sorted.
        // lastPieceIndex is itself a valid index, hence the + 1 above.
        std::sort(squares.begin() + 1, squares.end());
        s.derived.insert(s.derived.end(), squares.begin(), squares.end());
    }
    s.derived.push_back(static_cast<int>(gamePosition.positionKey));
    s.derived.push_back(static_cast<int>(gamePosition.positionLock));
    // Entries count from 1, and those beyond movesPlayed are left out, so a test that cares about
    // them must look at them itself.
    for (int i = 1; i <= gamePosition.movesPlayed; i++) {
        const GameEntry& e = gamePosition.gameList[i];
        s.list.insert(s.list.end(), {e.move, e.score, e.depth, e.time, e.capturedPiece, e.capturedColor, e.nodes});
    }
    s.counters = {options.computerColor,
                  options.opponentColor,
                  gamePosition.hasCastled[WHITE],
                  gamePosition.hasCastled[BLACK],
                  gamePosition.fiftyMoveBase,
                  clockLeft[WHITE],
                  clockLeft[BLACK],
                  movesLeft[WHITE],
                  movesLeft[BLACK],
                  options.tcOn,
                  options.operatorTime};
    s.repetitions.assign(&gamePosition.repetitionCounts[0][0], &gamePosition.repetitionCounts[0][0] + 2 * 256);
    s.movesPlayed = gamePosition.movesPlayed;
    return s;
}

// Leaves out the sides, castling flags and clocks, for comparisons where those may differ.
void ExpectSameBoardAndList(const GameSnapshot& before, const GameSnapshot& after) {
    EXPECT_EQ(before.pieces, after.pieces);
    EXPECT_EQ(before.colors, after.colors);
    EXPECT_EQ(before.moveCounts, after.moveCounts);
    EXPECT_EQ(before.derived, after.derived);
    EXPECT_EQ(before.movesPlayed, after.movesPlayed);
    EXPECT_EQ(before.list, after.list);
}

void ExpectSameGame(const GameSnapshot& before, const GameSnapshot& after) {
    ExpectSameBoardAndList(before, after);
    EXPECT_EQ(before.counters, after.counters);
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
