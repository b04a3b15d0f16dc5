/*
 * Checks how a user's move, given as two squares and a promotion piece, is matched against the
 * generated moves and then played, refused, or tried and taken back. Tests set up a position with
 * the user to move, call MatchUserMove with MATCH_PLAY or MATCH_TRY, and look at the global game,
 * clocks and recorded boxes. A refusal must leave the snapshot unchanged; a try is undone by
 * handing its MatchedMove to TakeBackUserMove. Because the state is global, the tests that loop
 * over settings start a new game in each round.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/search/state.h"
#include "engine/position/board.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "game/game_clock.h"
#include "game/moveentry.h"
#include "game_support.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "engine/newgame.h"

namespace {
constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Knights on b1 and f3 can both reach d2.
constexpr const char* TWO_KNIGHTS = "rnbqkbnr/pppppppp/8/8/8/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1";
constexpr const char* PROMOTION = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
constexpr const char* CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The bishop on e2 shields its king from the rook on e7, so each of its moves is illegal although
// the bishop itself can go there.
constexpr const char* PINNED_BISHOP = "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1";
constexpr const char* EN_PASSANT = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
constexpr const char* BLACK_TO_MOVE = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

struct EntryCase {
    const char* fen;
    MoveInput input;
    int accepted;
    int boxId;  // 0 when no box is shown
    Move played;
};

// Squares run from a1 = 0 along the ranks, file plus eight times rank: d6 is 3 + 8 * 5 = 43.
constexpr int a7 = 48, a8 = 56, b1 = 1, b8 = 57, c1 = 2, c6 = 42, d1 = 3, d2 = 11, d3 = 19, d6 = 43, e1 = 4, e2 = 12,
              e3 = 20, e4 = 28, e5 = 36, e7 = 52, f3 = 21, g1 = 6;

// There are two kinds of refusal: input that fits no move of the piece is turned down silently,
// while a move that would leave the king in check shows a box. The square e2 + 24 is e5, three
// ahead of the pawn. The move value is built from the two squares alone, so queen and knight
// promotions expect the same one.
const EntryCase entryCases[] = {
    {START, {e2, e4, NO_PIECE}, 1, 0, MakeMove(e2, e4)},
    {START, {g1, f3, NO_PIECE}, 1, 0, MakeMove(g1, f3)},
    {START, {b1, d2, NO_PIECE}, 0, 0, NO_MOVE},  // d2 is occupied
    {START, {e2, e2 + 24, NO_PIECE}, 0, 0, NO_MOVE},
    {START, {e3, e4, NO_PIECE}, 0, 0, NO_MOVE},  // nothing stands on e3
    {START, {e7, e5, NO_PIECE}, 0, 0, NO_MOVE},  // the computer's pawn
    {START, {e2, e2, NO_PIECE}, 0, 0, NO_MOVE},
    {START, {e2, e4, QUEEN}, 0, 0, NO_MOVE},  // no promotion there
    {TWO_KNIGHTS, {b1, d2, NO_PIECE}, 1, 0, MakeMove(b1, d2)},
    {TWO_KNIGHTS, {f3, d2, NO_PIECE}, 1, 0, MakeMove(f3, d2)},
    {PROMOTION, {a7, a8, QUEEN}, 1, 0, MakeMove(a7, a8)},
    {PROMOTION, {a7, a8, KNIGHT}, 1, 0, MakeMove(a7, a8)},
    {PROMOTION, {a7, a8, ANY_PROMOTION}, 1, 0, MakeMove(a7, a8)},
    {PROMOTION, {a7, a8, NO_PIECE}, 0, 0, NO_MOVE},  // the piece must be named
    {PROMOTION, {a7, a8, KING}, 0, 0, NO_MOVE},
    {CASTLING, {e1, g1, NO_PIECE}, 1, 0, MakeMove(e1, g1)},
    {CASTLING, {e1, c1, NO_PIECE}, 1, 0, MakeMove(e1, c1)},
    {PINNED_BISHOP, {e2, d3, NO_PIECE}, 0, IDS_ILLEGAL_MOVE, NO_MOVE},
    {PINNED_BISHOP, {e1, d1, NO_PIECE}, 1, 0, MakeMove(e1, d1)},
    {EN_PASSANT, {e5, d6, NO_PIECE}, 1, 0, MakeMove(e5, d6)},
    {BLACK_TO_MOVE, {e7, e5, NO_PIECE}, 1, 0, MakeMove(e7, e5)},
    {BLACK_TO_MOVE, {b8, c6, NO_PIECE}, 1, 0, MakeMove(b8, c6)},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << SquareName(c.input.from) << SquareName(c.input.to) << "=" << c.input.promotion << " in " << c.fen;
}

class MoveEntryTest : public GameTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MoveEntryTest, MatchesTheMoveAgainstTheGeneratedMoves) {
    const EntryCase& c = GetParam();
    SetUpPosition(c.fen);
    const GameSnapshot before = TakeSnapshot();
    MatchedMove played;
    // A stray square, so that NO_MOVE after a refusal cannot come from a result that was blank all
    // along.
    played.node.from = 7;
    EXPECT_EQ(MatchUserMove(gamePosition, nullptr, c.input, MATCH_PLAY, played), c.accepted);
    EXPECT_EQ(played.move(), c.played);
    if (c.boxId) {
        ASSERT_EQ(headless.boxIds.size(), 1u);
        EXPECT_EQ(headless.boxIds[0], c.boxId);
    } else {
        EXPECT_TRUE(headless.boxIds.empty());
    }
    if (c.accepted) {
        EXPECT_EQ(gamePosition.movesPlayed, 1);
        EXPECT_EQ(gamePosition.gameList[1].move, c.played);
        // Matching a move does not swap the sides; opponentColor still names the mover.
        EXPECT_EQ(gamePosition.squareColor[MoveTo(c.played)], options.opponentColor);
    } else {
        ExpectSameGame(before, TakeSnapshot());
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveEntryTest, ::testing::ValuesIn(entryCases));

using MoveEntryPlayTest = GameTest;

// The user's first move is free; a period used up starts the next one.
TEST_F(MoveEntryPlayTest, RecordsTheMoveAndChargesTheUsersClock) {
    for (int tcOn = 0; tcOn <= 1; tcOn++) {
        SCOPED_TRACE(tcOn);
        StartNewGame(nullptr);
        ResetHeadless();
        options.tcOn = tcOn;
        clockLeft[WHITE] = 300;
        movesLeft[WHITE] = 1;
        // The turn began five seconds ago on both clocks, one set in seconds and the other in
        // milliseconds.
        turnStart = CurrentTime() - 5;
        SetGameClockFromSeconds(gameClock, ClockNowMs() - 5000);
        // Non-zero fields, so the zeros expected below must have been written by the move.
        gamePosition.gameList[1] = GameEntry{1, 2, 3, 4, 5, 6, 7, 0};
        MatchedMove played;
        ASSERT_EQ(MatchUserMove(gamePosition, nullptr, {e2, e4, NO_PIECE}, MATCH_PLAY, played), 1);

        const GameEntry& entry = gamePosition.gameList[1];
        EXPECT_EQ(entry.move, MakeMove(12, 28));
        EXPECT_EQ(entry.score, 0);
        EXPECT_EQ(entry.depth, 0);
        EXPECT_EQ(entry.nodes, 0);
        EXPECT_EQ(entry.capturedPiece, NO_PIECE);
        EXPECT_EQ(entry.capturedColor, NEUTRAL);
        // At least five, since another second may begin while the test runs.
        EXPECT_GE(elapsedTime, 5);
        EXPECT_EQ(entry.time, elapsedTime);
        // Without time control neither figure changes. With it, this was the last move of the
        // period, so the count goes from 1 to a fresh 60 and the clock to 600.
        EXPECT_EQ(clockLeft[WHITE], tcOn ? 600 : 300);
        EXPECT_EQ(movesLeft[WHITE], tcOn ? 60 : 1);
        EXPECT_EQ(movesLeft[BLACK], 60);
        EXPECT_EQ(played.move(), MakeMove(e2, e4));
        EXPECT_EQ(headless.refreshes, 1);
        EXPECT_EQ(headless.fullRefreshes, 0);
        EXPECT_EQ(headless.lastRefreshFrom, 12);
        EXPECT_EQ(headless.lastRefreshTo, 28);
    }
}

TEST_F(MoveEntryPlayTest, APromotionMakesThePieceNamed) {
    SetUpPosition(PROMOTION);
    MatchedMove played;
    ASSERT_EQ(MatchUserMove(gamePosition, nullptr, {a7, a8, ROOK}, MATCH_PLAY, played), 1);
    EXPECT_EQ(gamePosition.squarePiece[56], ROOK);
    // The piece chosen is found in the flags, since the move value names only squares; the redraw
    // must receive the same flags.
    EXPECT_EQ(played.node.flags & (MOVE_PROMOTE | PROMOTION_PIECE_MASK), MOVE_PROMOTE | ROOK);
    EXPECT_EQ(headless.lastRefreshFlags, MOVE_PROMOTE | ROOK);
}

TEST_F(MoveEntryPlayTest, AnIllegalMoveLeavesEverythingAsItWas) {
    // The rook on a2 guards the second rank; the en-passant capture must stay
    // possible after the refusal.
    SetUpPosition("4k3/8/8/3pP3/8/8/r7/4K3 w - d6 0 1");
    const GameSnapshot before = TakeSnapshot();
    // Kept apart because the snapshot does not hold it.
    const int enPassantBefore = gamePosition.enPassantSquare;
    MatchedMove played;
    // e1 + 9 is f2, on the rank the rook guards.
    EXPECT_EQ(MatchUserMove(gamePosition, nullptr, {e1, e1 + 9, NO_PIECE}, MATCH_PLAY, played), 0);
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_ILLEGAL_MOVE);
    EXPECT_EQ(headless.boxes[0], "Illegal move");
    ExpectSameGame(before, TakeSnapshot());
    EXPECT_EQ(gamePosition.enPassantSquare, enPassantBefore);
    EXPECT_EQ(MatchUserMove(gamePosition, nullptr, {e5, d6, NO_PIECE}, MATCH_PLAY, played), 1);
    // Square 35 is d5, where the captured pawn stood; the capturing pawn landed on d6.
    EXPECT_EQ(gamePosition.squarePiece[35], NO_PIECE);
}

struct BookkeepingCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* fen;
    const char* text;
    int irreversible;
};

// Each position has knights on g1 and g8 for the two moves played first. In the castling line Nf3
// also clears g1 for the king.
const BookkeepingCase bookkeepingCases[] = {
    {"pawn_move", START, "e4", 1},
    {"capture", "4k1n1/8/8/3p4/4P3/8/8/4K1N1 w - - 0 1", "ed", 1},
    {"castling", "4k1n1/8/8/8/8/8/8/4K1NR w K - 0 1", "o-o", 1},
    {"promotion", "6n1/P7/8/8/8/8/8/k3K1N1 w - - 0 1", "a8q", 1},
    {"knight_move", START, "Nc3", 0},
};

class BookkeepingTest : public GameTest, public ::testing::WithParamInterface<BookkeepingCase> {};

TEST_P(BookkeepingTest, IrreversibleMovesRestartTheFiftyMoveCountAndTheRepetitions) {
    const BookkeepingCase& c = GetParam();
    SetUpPosition(c.fen);
    // Two reversible moves first, so that there is something to restart and the same user is to
    // move again.
    PlayMoves({"Nf3", "Nf6"});
    const int base = gamePosition.fiftyMoveBase;
    const int user = options.opponentColor;
    const int key = static_cast<int>(gamePosition.positionKey & 255);
    const int countBefore = gamePosition.repetitionCounts[user][key];
    PlayMoves({c.text});
    if (c.irreversible) {
        // Both are 3 here: two knight moves and the tested one.
        EXPECT_EQ(gamePosition.fiftyMoveBase, gamePosition.movesPlayed);
        for (const auto& side : gamePosition.repetitionCounts)
            for (int count : side) ASSERT_EQ(count, 0);
    } else {
        EXPECT_EQ(gamePosition.fiftyMoveBase, base);
        // The position the move left gains the count, under the side that moved; key and user were
        // taken before the move for this.
        EXPECT_EQ(gamePosition.repetitionCounts[user][key], countBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, BookkeepingTest, ::testing::ValuesIn(bookkeepingCases),
                         [](const ::testing::TestParamInfo<BookkeepingCase>& info) { return info.param.name; });

struct TryCase {
    const char* fen;
    const char* text;
};

// Each line asks something different of the take-back, such as a pawn captured beside the target
// square, a rook moved along with the king, or a capture that also promotes.
const TryCase tryCases[] = {
    {START, "e4"},       {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "ed"},  {EN_PASSANT, "ed"},
    {CASTLING, "o-o-o"}, {"5r2/4P3/8/8/8/8/8/k3K3 w - - 0 1", "ef8n"}, {BLACK_TO_MOVE, "Nf6"},
};

void PrintTo(const TryCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.fen; }

class TryMoveTest : public GameTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(TryMoveTest, ATriedMoveIsTakenBackExactly) {
    const TryCase& c = GetParam();
    SetUpPosition(c.fen);
    const GameSnapshot before = TakeSnapshot();
    const int fiftyBefore = gamePosition.fiftyMoveBase;
    const MoveInput input = TextMove(gamePosition, options.opponentColor, c.text);
    MatchedMove tried;
    ASSERT_EQ(MatchUserMove(gamePosition, nullptr, input, MATCH_TRY, tried), 1);
    EXPECT_EQ(tried.move(), MakeMove(input.from, input.to));
    EXPECT_EQ(gamePosition.movesPlayed, before.movesPlayed + 1);
    // Playing e4 would restart this count; trying it must not, and must not redraw the board
    // either.
    EXPECT_EQ(gamePosition.fiftyMoveBase, fiftyBefore);
    EXPECT_EQ(headless.refreshes, 0);

    // The search reuses the Tree meanwhile; the kept copy must not depend on it.
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, options.computerColor, 1);
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, options.computerColor, 2);
    TakeBackUserMove(gamePosition, tried);
    ExpectSameGame(before, TakeSnapshot());
    EXPECT_TRUE(headless.boxIds.empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, TryMoveTest, ::testing::ValuesIn(tryCases));

TEST_F(MoveEntryPlayTest, AFullGameListRefusesTheUsersMove) {
    for (int mode : {MATCH_PLAY, MATCH_TRY}) {
        SCOPED_TRACE(mode);
        // A fresh board for each mode, since the move accepted at the end of a round stays on it.
        StartNewGame(nullptr);
        gamePosition.movesPlayed = GAME_MOVE_LIMIT;
        // A marked entry just past the last usable one: a write beyond the limit would change it.
        // The snapshot stops at movesPlayed, so this entry is checked separately below.
        gamePosition.gameList[GAME_MOVE_LIMIT + 1] = GameEntry{1, 2, 3, 4, 5, 6, 7, 0};
        const GameSnapshot before = TakeSnapshot();
        MatchedMove played;
        EXPECT_EQ(MatchUserMove(gamePosition, nullptr, {e2, e4, NO_PIECE}, mode, played), 0);
        ExpectSameGame(before, TakeSnapshot());
        EXPECT_EQ(gamePosition.gameList[GAME_MOVE_LIMIT + 1].move, 1);
        EXPECT_EQ(gamePosition.gameList[GAME_MOVE_LIMIT + 1].nodes, 7);

        // With one place left the move must be accepted and take the last entry.
        gamePosition.movesPlayed = GAME_MOVE_LIMIT - 1;
        EXPECT_EQ(MatchUserMove(gamePosition, nullptr, {e2, e4, NO_PIECE}, mode, played), 1);
        EXPECT_EQ(gamePosition.movesPlayed, GAME_MOVE_LIMIT);
    }
}
}  // namespace
