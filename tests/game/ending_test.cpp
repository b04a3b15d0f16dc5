// The side to move, a king in check and the ending of a finished game, read
// from the position and the Game List.
#include <gtest/gtest.h>

#include "game/ending.h"
#include "game/fen_write.h"
#include "game_support.h"

#include "engine/position/options.h"

namespace {

class EndingTest : public GameTest {};

struct EndingCase {
    const char* name;
    const char* fen;
    std::initializer_list<const char*> moves;
    int sideToMove;
    bool inCheck;
    GameEnding ending;
};

const EndingCase endingCases[] = {
    {"open position", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {}, WHITE, false, GameEnding::NONE},
    {"a check with a way out", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {"a1a8"}, BLACK, true, GameEnding::NONE},
    {"back-rank mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {"a1a8"}, BLACK, true, GameEnding::CHECKMATE},
    {"fool's mate",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     {"f2f3", "e7e5", "g2g4", "d8h4"},
     WHITE,
     true,
     GameEnding::CHECKMATE},
    {"stalemate", "7k/8/6Q1/8/8/8/8/K7 w - - 0 1", {"g6f7"}, BLACK, false, GameEnding::STALEMATE},
    // Counted from the last pawn move on.
    {"third occurrence",
     "4k3/7p/8/8/8/8/7P/R3K1N1 w - - 0 1",
     {"h2h3", "h7h6", "g1f3", "e8d8", "f3g1", "d8e8", "g1f3", "e8d8", "f3g1", "d8e8"},
     WHITE,
     false,
     GameEnding::REPETITION},
    {"second occurrence only",
     "4k3/7p/8/8/8/8/7P/R3K1N1 w - - 0 1",
     {"h2h3", "h7h6", "g1f3", "e8d8", "f3g1", "d8e8"},
     WHITE,
     false,
     GameEnding::NONE},
};

// Asking whether the game is over tries every move; the position asked
// about, its en-passant square included, is the one left.
TEST_F(EndingTest, AskingLeavesThePositionAsItWas) {
    const char* fen = "rnbqkbnr/pp2pppp/2p5/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 1";
    SetUpPosition(fen);
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::NONE);
    EXPECT_EQ(GameFen(gamePosition), fen);
}
}  // namespace

TEST_F(EndingTest, SideCheckAndEndingFollowThePositionAndTheRecord) {
    for (const EndingCase& c : endingCases) {
        SCOPED_TRACE(c.name);
        SetUpPosition(c.fen);
        PlayMoves(c.moves);
        int side = SideToMove(gamePosition, WHITE);
        EXPECT_EQ(side, c.sideToMove);
        EXPECT_EQ(CheckedKingSquare(gamePosition, side) >= 0, c.inCheck);
        EXPECT_EQ(CheckedKingSquare(gamePosition, otherSide[side]), -1) << "the side that moved is never in check";
        EXPECT_EQ(EndingOf(gamePosition, side), c.ending);
    }
}

TEST_F(EndingTest, FiftyMovesWithoutCaptureOrPawnMoveEndTheGame) {
    SetUpPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    PlayMoves({"a1b1", "e8d8"});
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::NONE);
    // A record of 101 rook moves that never bring a position back.
    for (int i = 1; i <= 101; i++) gamePosition.gameList[i].move = MakeMove(0, 1);
    gamePosition.movesPlayed = 101;
    gamePosition.fiftyMoveBase = 1;
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::FIFTY_MOVES);
    gamePosition.fiftyMoveBase = 2;
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::NONE);
}

TEST_F(EndingTest, AnEmptyRecordGivesTheFallbackSide) {
    SetUpPosition("4k3/8/8/8/8/8/8/R3K3 b - - 0 1");
    EXPECT_EQ(SideToMove(gamePosition, BLACK), BLACK);
    EXPECT_EQ(SideToMove(gamePosition, WHITE), WHITE);
}

// Dead when no sequence of legal moves can mate: bare kings, one minor piece,
// or bishops all on squares of one colour. Any mating force keeps it alive.
TEST_F(EndingTest, ADeadPositionIsADrawAndAPositionWithMatingMaterialIsNot) {
    const struct {
        const char* name;
        const char* fen;
        bool dead;
    } cases[] = {
        {"K v K", "8/8/8/4k3/8/8/8/4K3 w - - 0 1", true},
        {"K+B v K", "8/8/8/4k3/8/8/8/2B1K3 w - - 0 1", true},
        {"K+N v K", "8/8/8/4k3/8/8/8/1N2K3 b - - 0 1", true},
        {"K+B v K+B, both on dark squares", "5b2/8/8/4k3/8/8/8/2B1K3 w - - 0 1", true},
        {"K+B+B v K, all on light squares", "8/8/8/4k3/8/8/8/3BKB2 w - - 0 1", true},
        {"K+B v K+B, one light and one dark", "2b5/8/8/4k3/8/8/8/2B1K3 w - - 0 1", false},
        {"K+N v K+N", "6n1/8/8/4k3/8/8/8/1N2K3 w - - 0 1", false},
        {"K+N v K+B", "5b2/8/8/4k3/8/8/8/1N2K3 w - - 0 1", false},
        {"K+N+N v K", "8/8/8/4k3/8/8/8/1N2KN2 w - - 0 1", false},
        {"K+B+N v K", "8/8/8/4k3/8/8/8/1N2KB2 w - - 0 1", false},
        {"K+P v K", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", false},
        {"K+R v K", "8/8/8/4k3/8/8/8/R3K3 w - - 0 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPosition(c.fen);
        EXPECT_EQ(EndingOf(gamePosition, SideToMove(gamePosition, WHITE)),
                  c.dead ? GameEnding::INSUFFICIENT_MATERIAL : GameEnding::NONE);
    }
    // A capture that leaves bare kings ends the game.
    SetUpPosition("8/8/8/4k3/8/8/3n4/4K3 w - - 0 1");
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::INSUFFICIENT_MATERIAL) << "K+N v K already";
    SetUpPosition("8/8/8/4k3/8/8/3r4/4K3 w - - 0 1");
    EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::NONE);
    PlayMoves({"e1d2"});
    EXPECT_EQ(EndingOf(gamePosition, BLACK), GameEnding::INSUFFICIENT_MATERIAL);
}
