// Shared set-up of the search tests: the engine started once, positions from
// FEN with the computer to move, moves played for either side, and book files
// written into a temporary program folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/position/board.h"
#include "engine/position/position.h"
#include "engine/search/report.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "game/computer_move.h"
#include "test_support.h"

class SearchTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets up the position with an empty Game List.
    void SetUpPosition(const char* fen);
    // Plays coordinate moves (e2e4, e7e8q) for the side to move, keeping the
    // fifty-move base and the repetition counts as the game does.
    void PlayMoves(const char* moves);
    // Lets the computer play the side to move, iterating at most to depth.
    void Think(int depth);
    // Writes the book file into a fresh program folder and loads it.
    void LoadBook(const std::string& text);

    int sideToMove = WHITE;
    // Where the game's searches report, unless a test gives it another.
    FrontEndReporter frontEnd;

  private:
    TempFolder temp;
};

// A selective search of the test's own beside the game's, as the threads
// run them: a fresh context and table reporting nothing, on a middlegame
// with play for both sides.
class OwnSearchTest : public SearchTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<SearchContext> ctx = std::make_unique<SearchContext>();
    TranspositionTable table;
    QuietReporter quiet;
    Position root;
    int side = WHITE;
};
