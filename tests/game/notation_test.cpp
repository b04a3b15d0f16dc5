/*
 * Checks the coordinate text that FormatMove gives for a move, with one parameterized test run
 * over a table of positions. The test puts a row's FEN on the board before formatting, because the
 * text depends on the board as well as on the move's flags. Rows cover plain moves, captures,
 * promotions, castling, empty moves and moves formatted after they were applied.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/position/board.h"
#include "engine/position/notation.h"
#include "game_support.h"

namespace {
struct NotationCase {
    const char* name;
    const char* fen;
    int from, to, flags;
    const char* text;
};

// Squares count from a1 = 0 along the rank, eight to a rank, so e4 is 3 * 8 + 4 = 28.
constexpr int e2 = 12, e4 = 28, g1 = 6, f3 = 21, d5 = 35, e7 = 52, e8 = 60, f8 = 61, d8 = 59, e1 = 4, c1 = 2, h8 = 63,
              a1 = 0, e5 = 36;

// The flags alone don't give the promotion letter: with the pawn still on e7 the text is "e7e8q",
// with e7 empty and the queen on e8 it is "e7e8".
const NotationCase notationCases[] = {
    {"pawn advance", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", e2, e4, 0, "e2e4"},
    {"knight", "4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", g1, f3, 0, "g1f3"},
    {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", e4, d5, MOVE_CAPTURE, "e4d5"},
    {"queen promotion", "8/4P3/8/8/8/8/8/k3K3 w - - 0 1", e7, e8, MOVE_PROMOTE | QUEEN, "e7e8q"},
    {"knight promotion with capture", "5r2/4P3/8/8/8/8/8/k3K3 w - - 0 1", e7, f8, MOVE_PROMOTE | KNIGHT | MOVE_CAPTURE,
     "e7f8n"},
    {"rook promotion with capture", "3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", e7, d8, MOVE_PROMOTE | ROOK | MOVE_CAPTURE,
     "e7d8r"},
    {"castling king side", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", e1, g1, MOVE_CASTLE, "e1g1"},
    {"castling queen side", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", e1, c1, MOVE_CASTLE, "e1c1"},
    {"the corners", "k6B/8/8/8/8/8/8/4K3 w - - 0 1", h8, a1, 0, "h8a1"},
    {"no move", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0, 0, ""},
    {"origin equal to destination", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", e1, e1, 0, ""},
    // Called after the move was applied: the origin is empty.
    {"knight already moved", "4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", g1, f3, 0, "g1f3"},
    {"promotion already made", "4Q3/8/8/8/8/8/8/k3K3 w - - 0 1", e7, e8, MOVE_PROMOTE | QUEEN, "e7e8"},
    {"black pawn capture", "4k3/8/8/4p3/3P4/8/8/4K3 b - - 0 1", e5, 27, MOVE_CAPTURE, "e5d4"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotationCase.
void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.name; }

class NotationTest : public GameTest, public ::testing::WithParamInterface<NotationCase> {};

TEST_P(NotationTest, CoordinatesWithThePromotionsLetter) {
    const NotationCase& c = GetParam();
    SetUpPosition(c.fen);
    EXPECT_EQ(std::string(FormatMove(gamePosition, c.from, c.to, c.flags).text), c.text);
}

INSTANTIATE_TEST_SUITE_P(Moves, NotationTest, ::testing::ValuesIn(notationCases),
                         [](const ::testing::TestParamInfo<NotationCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores: "pawn
                             // advance" becomes "pawn_advance".
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
