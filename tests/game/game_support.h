// Shared set-up of the game-record tests: the engine started once, positions
// from FEN with the user to move, and a snapshot of everything a game holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/position/board.h"
#include "test_support.h"
#include "text_move.h"

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Sets up the position with an empty Game List and the FEN's fifty-move
    // count; the user plays the side to move and the computer the other side.
    void SetUpPosition(const char* fen);
    // Plays each text as a user's move of the side to move.
    void PlayMoves(std::initializer_list<const char*> texts);
    // A path for a file of this test in a fresh temporary folder.
    std::string TempPath(const char* name);

  private:
    TempFolder temp;
};

// The user and the computer change colours.
void SwapSides();

// Everything a saved game holds, and the state derived from the board.
struct GameSnapshot {
    std::vector<int> pieces, colors, moveCounts;
    std::vector<int> derived;  // material, pawn counts, hash words, the squares of the piece lists
    std::vector<int64_t> list;  // Game List entries 1..movesPlayed, field by field
    std::vector<int> counters;  // sides, castling flags, fifty-move base, clocks, time control
    std::vector<int> repetitions;  // repetitionCounts, both sides
    int movesPlayed;
};
GameSnapshot TakeSnapshot();
// The board, the state derived from it, and the Game List.
void ExpectSameBoardAndList(const GameSnapshot& before, const GameSnapshot& after);
void ExpectSameGame(const GameSnapshot& before, const GameSnapshot& after);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
