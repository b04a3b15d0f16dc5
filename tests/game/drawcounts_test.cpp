// The fifty-move and repetition counts of a game, whichever way its record
// started: both include the record's first position and count every ply
// from it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/search/repetition.h"
#include "game/ending.h"
#include "game/fen_write.h"
#include "game/pgn_read.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "game_support.h"
#include "engine/newgame.h"
#include "headless/headless.h"

namespace {

// The halfmove clock of the FEN text, which the replay counts on its own.
int HalfmoveField(const std::string& fen) {
    std::istringstream fields(fen);
    std::string field;
    for (int i = 0; i < 5; i++) fields >> field;
    return std::stoi(field);
}

// Drops the line that names the record's start, as files of the original
// format have none.
std::string WithoutStartLine(const std::string& text) {
    const size_t start = text.find("\nstart ");
    return start == std::string::npos ? text : text.substr(0, start + 1) + text.substr(text.find('\n', start + 1) + 1);
}

class DrawCountTest : public GameTest {
  public:
    // A game of 1. e4 e5 saved, opened again and taken back to its first
    // position; with resave, saved and opened once more from there.
    void OpenedAndTakenBack(bool originalFormat, bool resave) {
        PlayMoves({"e4", "e5"});
        const std::string path = TempPath("game.chs");
        SaveGameFile(gamePosition, nullptr, path.c_str());
        if (originalFormat) WriteWholeFile(path, WithoutStartLine(ReadWholeFile(path)));
        ASSERT_EQ(LoadGameFile(gamePosition, nullptr, path.c_str()), 1);
        TakeBackMove(gamePosition, nullptr);
        TakeBackMove(gamePosition, nullptr);
        if (resave) {
            SaveGameFile(gamePosition, nullptr, path.c_str());
            ASSERT_EQ(LoadGameFile(gamePosition, nullptr, path.c_str()), 1);
        }
    }

    void Load(const std::string& text, int (*load)(Position&, const std::string&, std::string&)) {
        std::string error;
        ASSERT_GE(load(gamePosition, text, error), 0) << error;
    }
};

struct StartCase {
    const char* name;
    std::function<void(DrawCountTest&)> start;
};

// Ways to the initial position with an empty record and White to move.
const StartCase startCases[] = {
    {"new game", [](DrawCountTest&) {}},
    {"FEN", [](DrawCountTest& t) { t.Load(START_FEN, LoadFenGame); }},
    {"PGN", [](DrawCountTest& t) { t.Load("[Event \"Casual game\"]\n\n*\n", LoadPgnGame); }},
    {"saved file taken back", [](DrawCountTest& t) { t.OpenedAndTakenBack(false, false); }},
    {"original-format file taken back", [](DrawCountTest& t) { t.OpenedAndTakenBack(true, false); }},
    {"original-format file taken back and saved again", [](DrawCountTest& t) { t.OpenedAndTakenBack(true, true); }},
};

// The knights out and home twice: the first position stands for the third
// time after eight plies, none of them a pawn move or capture.
TEST_F(DrawCountTest, EveryStartCountsTheFirstPositionAndEveryPly) {
    for (const StartCase& c : startCases) {
        SCOPED_TRACE(c.name);
        StartNewGame(nullptr);
        c.start(*this);
        if (HasFatalFailure()) return;
        ASSERT_EQ(gamePosition.movesPlayed, 0);
        ASSERT_EQ(GameFen(gamePosition), START_FEN);
        const char* knights[] = {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"};
        for (int ply = 1; ply <= 8; ply++) {
            PlayMoves({knights[ply - 1]});
            EXPECT_EQ(gamePosition.movesPlayed - gamePosition.fiftyMoveBase, ply) << "after ply " << ply;
            EXPECT_EQ(HalfmoveField(GameFen(gamePosition)), ply) << "after ply " << ply;
        }
        EXPECT_EQ(CountRepetitions(gamePosition), 2);
        EXPECT_EQ(EndingOf(gamePosition, WHITE), GameEnding::REPETITION);
        EXPECT_TRUE(headless.boxIds.empty());
    }
}

}  // namespace
