#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "engine/position/board.h"
#include "engine/position/makemove.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/repetition.h"
#include "engine/search/search.h"
#include "game/fen_write.h"
#include "game/pgn_read.h"
#include "game/record_position.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "game_support.h"
#include "headless/headless.h"
#include "engine/newgame.h"

namespace {
struct UndoCase {
    const char* name;
    const char* fen;
    std::vector<const char*> moves;
};

const UndoCase undoCases[] = {
    {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"e4", "e5", "Nf3", "Nc6"}},
    {"captures", "4k3/8/2n5/3p4/4P3/8/8/4K3 w - - 0 1", {"ed", "Kd7", "dc", "Kc6"}},
    {"castling_king_side_then_queen_side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"o-o", "o-o-o"}},
    {"castling_queen_side_then_king_side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"o-o-o", "o-o"}},
    {"white_promotion", "7k/8/8/8/8/8/1P6/K7 w - - 0 1", {"b4", "Kg8", "b5", "Kh8", "b6", "Kg8", "b7", "Kh8", "b8q"}},
    {"white_promotion_with_capture",
     "r6k/8/8/8/8/8/1P6/7K w - - 0 1",
     {"b4", "Kg7", "b5", "Kh7", "b6", "Kg7", "b7", "Kh7", "ba8n"}},
    {"black_promotion", "7k/6p1/8/8/8/8/8/K7 b - - 0 1", {"g5", "Kb1", "g4", "Ka1", "g3", "Kb1", "g2", "Ka1", "g1r"}},
    // The rook's path leads back to a1, so a8 does not make it a pawn.
    {"rook_reaching_the_last_rank", "7k/8/8/8/8/8/8/R3K3 w - - 0 1", {"Ra7", "Kg8", "Ra8"}},
    // Paths that begin on the pawns' rank but are no pawn's.
    {"rook_from_the_second_rank", "7k/8/8/8/8/8/R7/4K3 w - - 0 1", {"Ra7", "Kg8", "Ra8"}},
    {"promoted_queen_reaching_the_last_rank_again",
     "7k/8/8/8/8/8/1P6/K7 w - - 0 1",
     {"b4", "Kg8", "b5", "Kh8", "b6", "Kg8", "b7", "Kh8", "b8q", "Kh7", "Qb7", "Kh8", "Qb8"}},
    {"white_en_passant", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d5", "ed"}},
    {"black_en_passant", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {"e4", "de"}},
    {"en_passant_beside_a_capture", "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 1", {"dc", "Kd8", "c7", "Kc8"}},
    // Set-up positions, where a path traced through the record cannot tell a
    // pawn from a piece: the move itself says it promoted.
    {"promotion_of_a_pawn_set_up_on_the_seventh", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a8q"}},
    {"rook_walking_up_from_the_second_rank",
     "7k/8/8/8/8/8/R7/4K3 w - - 0 1",
     {"Ra3", "Kg8", "Ra4", "Kh8", "Ra5", "Kg8", "Ra6", "Kh8", "Ra7", "Kg8", "Ra8"}},
    {"promotion_after_en_passant", "4k3/8/8/8/5p2/8/6P1/4K3 w - - 0 1", {"g4", "fg", "Kd1", "g2", "Kc1", "g1q"}},
    {"promotion_with_capture_set_up", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"ab8r", "Kd7", "Rb7", "Kc8", "Rb8"}},
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoTest : public GameTest, public ::testing::WithParamInterface<UndoCase> {};

// What a take-back restores: everything but the clocks, the fifty-move base
// and the repetition counts among it.
void ExpectSamePosition(const GameSnapshot& before, const GameSnapshot& after) {
    ExpectSameBoardAndList(before, after);
    for (int i : {0, 1, 2, 3, 4, 7, 8}) EXPECT_EQ(before.counters[i], after.counters[i]) << "counter " << i;
    EXPECT_EQ(before.repetitions, after.repetitions);
}

// The en-passant square comes back too: the one a double step left, and at
// the start the one the FEN gave.
TEST_P(UndoTest, TakingEveryMoveBackRestoresEachEarlierPosition) {
    const UndoCase& c = GetParam();
    std::string error;
    ASSERT_GE(LoadFenGame(gamePosition, c.fen, error), 0) << error;
    std::vector<GameSnapshot> snapshots;
    std::vector<int> passed;
    for (const char* move : c.moves) {
        snapshots.push_back(TakeSnapshot());
        passed.push_back(gamePosition.enPassantSquare);
        PlayMoves({move});
    }
    ResetHeadless();
    for (int i = static_cast<int>(c.moves.size()) - 1; i >= 0; i--) {
        SCOPED_TRACE(c.moves[i]);
        TakeBackMove(gamePosition, nullptr);
        ExpectSamePosition(snapshots[i], TakeSnapshot());
        EXPECT_EQ(gamePosition.enPassantSquare, passed[i]);
    }
    EXPECT_EQ(headless.fullRefreshes, static_cast<int>(c.moves.size()));
    EXPECT_TRUE(headless.boxIds.empty());
}

INSTANTIATE_TEST_SUITE_P(Games, UndoTest, ::testing::ValuesIn(undoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

using TakeBackTest = GameTest;

TEST_F(TakeBackTest, UndoGivesTheUserTheSideThatIsToMove) {
    PlayMoves({"e4", "e5"});  // the second one stands for the computer's answer
    ASSERT_EQ(options.computerColor, BLACK);
    options.gameOver = 1;
    gameSearch.depth = 5;
    TakeBackMove(gamePosition, nullptr);
    EXPECT_EQ(gamePosition.squarePiece[52], PAWN);
    EXPECT_EQ(gamePosition.squareColor[52], BLACK);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(options.opponentColor, BLACK);
    EXPECT_EQ(options.computerColor, WHITE);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(gameSearch.depth, 0);
    TakeBackMove(gamePosition, nullptr);  // "Remove" takes both back
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(options.computerColor, BLACK);
}

TEST_F(TakeBackTest, TheMoveCountGoesBackOnlyUnderATimeControl) {
    for (int tcOn = 0; tcOn <= 1; tcOn++) {
        SCOPED_TRACE(tcOn);
        StartNewGame(nullptr);
        options.tcOn = tcOn;
        PlayMoves({"e4"});
        const int left = movesLeft[WHITE];
        const int clock = clockLeft[WHITE];
        TakeBackMove(gamePosition, nullptr);
        EXPECT_EQ(movesLeft[WHITE], left + tcOn);
        EXPECT_EQ(clockLeft[WHITE], clock);
    }
}

// "&Remove" after 1. e4 a6 2. e5 d5 3. Nf3 h6 takes h6 and Nf3 back: White
// may take en passant again, and the position copied names the square.
TEST_F(TakeBackTest, TakingBackToADoubleStepGivesTheEnPassantCaptureBack) {
    PlayMoves({"e4", "a6", "e5", "d5", "Nf3", "h6"});
    TakeBackMove(gamePosition, nullptr);
    TakeBackMove(gamePosition, nullptr);
    EXPECT_EQ(GameFen(gamePosition), "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    PlayMoves({"ed"});
    EXPECT_EQ(GameFen(gamePosition), "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3");
}

TEST_F(TakeBackTest, AMoveThatDoesNotFitTheBoardIsLeftAlone) {
    PlayMoves({"e4"});
    // Set up by hand: the pawn the entry names has gone.
    gamePosition.squarePiece[28] = NO_PIECE;
    gamePosition.squareColor[28] = NEUTRAL;
    const GameSnapshot before = TakeSnapshot();
    TakeBackMove(gamePosition, nullptr);
    ExpectSameGame(before, TakeSnapshot());
}
}  // namespace

namespace {
// Knights out and back: the position after 1. e4 e5 comes back after moves 6
// and 10.
const std::initializer_list<const char*> KNIGHTS_TWICE = {"e4", "e5", "Nf3", "Nc6", "Ng1", "Nb8", "Nf3", "Nc6"};

// The draw counts after a take-back are those of the game played without
// the move taken back, so a repetition spanning an Undo is found.
TEST_F(TakeBackTest, UndoRebuildsTheFiftyMoveBaseAndTheRepetitionCounts) {
    PlayMoves(KNIGHTS_TWICE);
    const GameSnapshot straight = TakeSnapshot();
    for (const char* taken : {"Ne5", "Nd4", "d3"}) {
        SCOPED_TRACE(taken);
        StartNewGame(nullptr);
        PlayMoves(KNIGHTS_TWICE);
        PlayMoves({taken});
        TakeBackMove(gamePosition, nullptr);
        ExpectSamePosition(straight, TakeSnapshot());
    }
    PlayMoves({"Ng1", "Nb8"});
    EXPECT_EQ(CountRepetitions(gamePosition), 2);
    EXPECT_GT(gamePosition.repetitionCounts[WHITE][gamePosition.positionKey & 0xFF], 0);
}

// A load rebuilds them too, whatever the game before it held.
TEST_F(TakeBackTest, OpenRebuildsTheFiftyMoveBaseAndTheRepetitionCounts) {
    PlayMoves(KNIGHTS_TWICE);
    const GameSnapshot straight = TakeSnapshot();
    const std::string path = TempPath("knights.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    StartNewGame(nullptr);
    PlayMoves({"Nf3", "Nf6", "Ng1", "Ng8", "Nc3"});
    LoadGameFile(gamePosition, nullptr, path.c_str());
    ExpectSamePosition(straight, TakeSnapshot());
}

// A set-up position's halfmove clock survives taking back every move after it.
TEST_F(TakeBackTest, TheSetUpHalfmoveClockComesBack) {
    SetUpPosition("4k3/8/8/8/8/8/4P3/R3K3 w - - 40 60");
    PlayMoves({"Ra2", "Kd7", "e4", "Kd8"});
    EXPECT_EQ(gamePosition.fiftyMoveBase, 3);
    TakeBackMove(gamePosition, nullptr);
    TakeBackMove(gamePosition, nullptr);
    EXPECT_EQ(gamePosition.fiftyMoveBase, -40);
    EXPECT_EQ(gamePosition.movesPlayed - gamePosition.fiftyMoveBase, 42);
}
}  // namespace

// Each earlier position of the game is had as a copy, the game left as it
// is: the board, the side to move, en passant and the draw counts of the
// position the game passed through.
TEST_P(UndoTest, ThePositionAfterEachPlyIsTheOneTheGamePassedThrough) {
    const UndoCase& c = GetParam();
    std::string error;
    ASSERT_GE(LoadFenGame(gamePosition, c.fen, error), 0) << error;
    std::vector<std::string> fens{GameFen(gamePosition)};
    std::vector<Position> passed{gamePosition};
    for (const char* move : c.moves) {
        PlayMoves({move});
        fens.push_back(GameFen(gamePosition));
        passed.push_back(gamePosition);
    }
    const GameSnapshot game = TakeSnapshot();
    for (int ply = 0; ply <= static_cast<int>(c.moves.size()); ply++) {
        SCOPED_TRACE(ply);
        Position shown;
        ASSERT_TRUE(PositionAfterPly(gamePosition, ply, shown));
        EXPECT_EQ(shown.movesPlayed, ply);
        EXPECT_EQ(GameFen(shown), fens[static_cast<size_t>(ply)]);
        EXPECT_EQ(shown.fiftyMoveBase, passed[static_cast<size_t>(ply)].fiftyMoveBase);
        EXPECT_EQ(std::memcmp(shown.repetitionCounts, passed[static_cast<size_t>(ply)].repetitionCounts,
                              sizeof shown.repetitionCounts),
                  0);
    }
    ExpectSameGame(game, TakeSnapshot());
}

// Played again, the moves taken back give the game it was, each entry's
// score, depth, time and nodes with it; a promotion comes back as the piece
// it was.
TEST_P(UndoTest, MovesTakenBackArePlayedAgainAsTheyWere) {
    const UndoCase& c = GetParam();
    std::string error;
    ASSERT_GE(LoadFenGame(gamePosition, c.fen, error), 0) << error;
    for (const char* move : c.moves) PlayMoves({move});
    for (int i = 1; i <= gamePosition.movesPlayed; i++) {
        gamePosition.gameList[i].score = 10 * i;
        gamePosition.gameList[i].depth = i;
        gamePosition.gameList[i].time = 100 + i;
        gamePosition.gameList[i].nodes = 1000 + i;
    }
    const Position later = gamePosition;
    const GameSnapshot before = TakeSnapshot();
    while (gamePosition.movesPlayed > 0) TakeBackMove(gamePosition, nullptr);
    // A search writes its line over the entries past the game.
    for (int i = 1; i <= later.movesPlayed; i++) gamePosition.gameList[i] = GameEntry{};
    while (ReplayTakenBackMove(gamePosition, later, nullptr)) {
    }
    EXPECT_EQ(gamePosition.movesPlayed, later.movesPlayed);
    ExpectSameBoardAndList(before, TakeSnapshot());
    EXPECT_EQ(GameFen(gamePosition), GameFen(const_cast<Position&>(later)));
    EXPECT_FALSE(ReplayTakenBackMove(gamePosition, later, nullptr));
}

TEST_F(TakeBackTest, NoPositionOutsideTheRecord) {
    PlayMoves({"e4", "e5"});
    Position shown;
    shown.movesPlayed = 7;
    EXPECT_FALSE(PositionAfterPly(gamePosition, 3, shown));
    EXPECT_FALSE(PositionAfterPly(gamePosition, -1, shown));
    EXPECT_EQ(shown.movesPlayed, 7);
}

// A move that does not fit the position reached is not played: a game taken
// back and then changed is not replayed into.
TEST_F(TakeBackTest, NoReplayOntoAnotherMove) {
    PlayMoves({"e4", "e5", "Nf3"});
    const Position later = gamePosition;
    TakeBackMove(gamePosition, nullptr);
    TakeBackMove(gamePosition, nullptr);
    PlayMoves({"c5"});
    const GameSnapshot before = TakeSnapshot();
    EXPECT_FALSE(ReplayTakenBackMove(gamePosition, later, nullptr));
    ExpectSameGame(before, TakeSnapshot());
}
