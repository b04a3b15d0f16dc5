// Random legal games through the game's own move entry, take-back and files:
// every take-back restores the exact position it was made from, every file
// the saver writes loads, and saving a loaded game writes the same file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/position/attack.h"
#include "engine/position/board.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/search.h"
#include "game/moveentry.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "game_support.h"
#include "headless/headless.h"
#include "engine/newgame.h"

namespace {
// Openings, promotions on both wings, castling, en passant and a halfmove
// clock near its end: set-up starts where a record cannot trace a piece back.
const char* const STARTS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1",
    "8/PPP2PPP/2k5/8/8/2K5/ppp2ppp/8 w - - 30 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/8/8/7r/4K3/8/2k2R2/8 b - - 99 1",
};
constexpr int GAMES = 48;
constexpr int MAX_PLIES = 140;

const char PROMOTION_LETTERS[] = "  nbrq";

// The coordinate texts of the legal moves of the side to move.
std::vector<std::string> LegalMoves() {
    const int side = options.opponentColor;
    std::vector<std::string> texts;
    gameSearch.tree.plyStart[1] = 0;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, 1);
    for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++) {
        const MoveNode node = gameSearch.tree.nodes[i];
        UndoValues undo;
        int increment;
        ApplyMove(gamePosition, side, node, undo, increment);
        const bool legal = !IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]);
        RetractMove(gamePosition, side, node, undo);
        if (!legal) continue;
        std::string text = SquareName(node.from) + SquareName(node.to);
        if (node.flags & MOVE_PROMOTE) text += PROMOTION_LETTERS[node.flags & PROMOTION_PIECE_MASK];
        texts.push_back(text);
    }
    return texts;
}

class PropertyTest : public GameTest {
  protected:
    // Saves, loads into a game that held other moves, and saves again.
    void ExpectSaveLoadSave() {
        const GameSnapshot saved = TakeSnapshot();
        const std::string first = TempPath("first.chs");
        const std::string second = TempPath("second.chs");
        SaveGameFile(gamePosition, nullptr, first.c_str());
        const PlayOptions kept = options;
        StartNewGame(nullptr);
        options = kept;
        ResetHeadless();
        LoadGameFile(gamePosition, nullptr, first.c_str());
        ASSERT_TRUE(headless.boxIds.empty()) << ReadWholeFile(first);
        ExpectSameGame(saved, TakeSnapshot());
        EXPECT_EQ(saved.repetitions, TakeSnapshot().repetitions);
        SaveGameFile(gamePosition, nullptr, second.c_str());
        ASSERT_EQ(ReadWholeFile(second), ReadWholeFile(first));
    }

    // Takes back one move and compares with the position it was made from.
    void ExpectTakeBack(std::vector<GameSnapshot>& before) {
        TakeBackMove(gamePosition, nullptr);
        const GameSnapshot now = TakeSnapshot();
        ExpectSameBoardAndList(before.back(), now);
        EXPECT_EQ(before.back().counters[4], now.counters[4]) << "fifty-move base";
        EXPECT_EQ(before.back().repetitions, now.repetitions);
        EXPECT_EQ(before.back().counters[0], now.counters[0]) << "sides";
        before.pop_back();
    }
};

TEST_F(PropertyTest, RandomGamesTakeBackExactlyAndSurviveSaveAndLoad) {
    int plies = 0;
    int saves = 0;
    for (int game = 0; game < GAMES; game++) {
        std::mt19937 random(static_cast<unsigned>(game) + 1);
        const char* start = STARTS[game % (sizeof STARTS / sizeof STARTS[0])];
        SCOPED_TRACE(std::string("game ") + std::to_string(game) + " from " + start);
        SetUpPosition(start);
        std::vector<GameSnapshot> before;
        std::string played;
        for (int ply = 0; ply < MAX_PLIES; ply++) {
            const std::vector<std::string> moves = LegalMoves();
            if (moves.empty()) break;
            const std::string& move = moves[random() % moves.size()];
            played += move + " ";
            SCOPED_TRACE(played);
            before.push_back(TakeSnapshot());
            MatchedMove entered;
            ASSERT_EQ(MatchUserMove(gamePosition, nullptr, TextMove(gamePosition, options.opponentColor, move.c_str()),
                                    MATCH_PLAY, entered),
                      1);
            SwapSides();
            plies++;
            const unsigned roll = random() % 16;
            if (roll == 0) {
                ExpectSaveLoadSave();
                saves++;
            } else if (roll == 1) {
                for (int back = 1 + random() % 3; back > 0 && !before.empty(); back--) ExpectTakeBack(before);
            }
            if (HasFailure()) return;
        }
        SCOPED_TRACE(played);
        ExpectSaveLoadSave();
        saves++;
        while (!before.empty() && !HasFailure()) ExpectTakeBack(before);
        if (HasFailure()) return;
    }
    EXPECT_GT(plies, GAMES * 20);
    EXPECT_GT(saves, GAMES * 2);
}
}  // namespace
