#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/search.h"
#include "game/listing.h"
#include "game/moveentry.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "game_support.h"
#include "headless/headless.h"
#include "resources/strings.h"

namespace {
using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class SaveFileTest : public GameTest {
protected:
    // The saved text of a game of the given moves from the starting position.
    std::string SavedGameText(std::initializer_list<const char*> moves) {
        StartNewGame(nullptr);
        PlayMoves(moves);
        const std::string path = TempPath("base.chs");
        SaveGameFile(nullptr, path.c_str());
        return ReadWholeFile(path);
    }

    void Load(const std::string& text) {
        const std::string path = TempPath("load.chs");
        WriteWholeFile(path, text);
        ResetHeadless();
        LoadGameFile(nullptr, path.c_str());
    }

    // A game in progress that a refused file must leave alone.
    void PlayOtherGame() {
        StartNewGame(nullptr);
        PlayMoves({"d4", "d5", "Nc3"});
        clockLeft[WHITE] = 211;
        clockLeft[BLACK] = 199;
        options.operatorTime = 3;
    }
};

TEST_F(SaveFileTest, TheFileAfterOneMoveLineByLine) {
    turnStart = CurrentTime() - 3;
    Move played = NO_MOVE;
    ASSERT_EQ(MatchUserMove(nullptr, "e4", MATCH_PLAY, played), 1);
    const int seconds = gameList[1].time;
    ASSERT_GE(seconds, 3);
    const std::string path = TempPath("chess.chs");
    SaveGameFile(nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());

    const std::string text = ReadWholeFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const Lines lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 69u);
    EXPECT_EQ(lines[0], "2 1 1");
    EXPECT_EQ(lines[1], "0 0");
    EXPECT_EQ(lines[2], "1 1");
    EXPECT_EQ(lines[3], std::to_string(300 - seconds) + " 300 59 60");
    for (int s = 0; s < 64; s++) {
        int piece = initialPieces[s];
        int code = initialColors[s] == NEUTRAL ? 0 : initialColors[s] + 1;
        int count = 0;
        if (s == 12) piece = code = 0, count = 1;
        if (s == 28) piece = PAWN, code = 1;
        EXPECT_EQ(lines[4 + s], std::to_string(piece * 256 + code) + " " + std::to_string(count)) << "square " << s;
    }
    EXPECT_EQ(lines[4 + 0], "1025 0");   // a1, a White rook
    EXPECT_EQ(lines[4 + 12], "0 1");     // e2, empty, one move made from it
    EXPECT_EQ(lines[4 + 28], "257 0");   // e4
    EXPECT_EQ(lines[4 + 56], "1026 0");  // a8
    EXPECT_EQ(lines[68], "3100 0 0 0 " + std::to_string(seconds) + " 0 0");
}

TEST_F(SaveFileTest, CastlingIsSavedWithTheSideThatCastled) {
    SetUpPosition("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    PlayMoves({"o-o", "o-o-o"});
    const std::string path = TempPath("castled.chs");
    SaveGameFile(nullptr, path.c_str());
    const Lines lines = SplitLines(ReadWholeFile(path));
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines[0], "1 2 2");  // the user plays Black again, as at the start
    EXPECT_EQ(lines[1], "1 1");
    EXPECT_EQ(lines[68].substr(0, 6), "15422 ");  // e8g8
    EXPECT_EQ(lines[68].substr(lines[68].size() - 4), " 0 2");
    EXPECT_EQ(lines[69].substr(lines[69].size() - 4), " 0 1");
}

TEST_F(SaveFileTest, ARoundTripKeepsTheWholeGame) {
    PlayMoves({"e4", "d5", "ed", "Qd5", "Nc3", "Qa5", "d4", "Nf6", "Bd2", "Bf5", "Qf3", "Nc6", "o-o-o"});
    // The computer's entries carry its search figures.
    for (int i = 2; i <= movesPlayed; i += 2) gameList[i] = {gameList[i].move, -35 * i, i % 9, 7 + i,
                                                             gameList[i].capturedPiece, gameList[i].capturedColor,
                                                             12345 * i};
    clockLeft[WHITE] = 123;
    clockLeft[BLACK] = -4;
    movesLeft[WHITE] = 7;
    movesLeft[BLACK] = 8;
    options.operatorTime = 2;
    const GameSnapshot saved = TakeSnapshot();
    const std::string path = TempPath("game.chs");
    const std::string listing = TempPath("game.lst");
    SaveGameFile(nullptr, path.c_str());
    WriteGameListing(nullptr, listing.c_str());
    const std::string savedListing = ReadWholeFile(listing);

    StartNewGame(nullptr);
    options.gameOver = 1;
    searchDepth = 4;
    ResetHeadless();
    LoadGameFile(nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(headless.fullRefreshes, 1);
    ExpectSameGame(saved, TakeSnapshot());
    EXPECT_EQ(searchDepth, 0);
    EXPECT_EQ(options.gameOver, 1);  // left as it was
    WriteGameListing(nullptr, listing.c_str());
    EXPECT_EQ(ReadWholeFile(listing), savedListing);

    // Play goes on: the user, Black, castles too, and both can be taken back.
    PlayMoves({"o-o-o"});
    TakeBackMove(nullptr);
    TakeBackMove(nullptr);
    EXPECT_EQ(squarePiece[4], KING);
    EXPECT_EQ(squarePiece[0], ROOK);
    EXPECT_EQ(hasCastled[WHITE], 0);
}

TEST_F(SaveFileTest, ASetUpPositionLoadsAsItWasSaved) {
    SetUpPosition("8/2k5/8/8/3P4/8/5K2/8 w - - 0 1");
    PlayMoves({"d5"});
    const GameSnapshot saved = TakeSnapshot();
    const std::string path = TempPath("setup.chs");
    SaveGameFile(nullptr, path.c_str());
    StartNewGame(nullptr);
    LoadGameFile(nullptr, path.c_str());
    ExpectSameGame(saved, TakeSnapshot());
    TakeBackMove(nullptr);
    EXPECT_EQ(squarePiece[27], PAWN);
}

// Written in full and read back in full: no count is cut to 32 bits.
TEST_F(SaveFileTest, ANodeCountBeyondThirtyTwoBitsSurvivesTheFile) {
    PlayMoves({"e4"});
    gameList[1].nodes = 5000000000;
    const std::string path = TempPath("nodes.chs");
    SaveGameFile(nullptr, path.c_str());
    EXPECT_NE(ReadWholeFile(path).find(" 5000000000 "), std::string::npos);
    StartNewGame(nullptr);
    LoadGameFile(nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());
    ASSERT_EQ(movesPlayed, 1);
    EXPECT_EQ(gameList[1].nodes, 5000000000);
}

// The loaded game is scored as itself, not with what the examination kept
// from the game played before it.
TEST_F(SaveFileTest, ALoadedGameScoresAsIfNothingCameBefore) {
    PlayMoves({"e4"});
    const std::string path = TempPath("fresh.chs");
    SaveGameFile(nullptr, path.c_str());
    const auto score = [] {
        PrepareEvaluation();
        hangingCount[WHITE] = hangingCount[BLACK] = 0;
        int s = 0;
        EvaluatePosition(BLACK, s);
        return s;
    };
    StartNewGame(nullptr);
    LoadGameFile(nullptr, path.c_str());
    const int fresh = score();
    kingsOnOppositeWings = 1;
    minorsDeveloped[WHITE] = minorsDeveloped[BLACK] = 1;
    LoadGameFile(nullptr, path.c_str());
    EXPECT_EQ(score(), fresh);
    EXPECT_EQ(kingsOnOppositeWings, 0);
}

struct TolerantCase {
    const char* name;
    std::function<std::string(const std::string&)> change;
    int movesKept;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The saved game has three moves: e4, e5 and Nf3.
const TolerantCase tolerantCases[] = {
    {"unchanged", [](const std::string& t) { return t; }, 3},
    {"no_final_line_break", [](const std::string& t) { return t.substr(0, t.size() - 1); }, 3},
    {"trailing_spaces", [](const std::string& t) { return ReplaceAll(t, "\n", "   \n"); }, 3},
    {"blank_lines", [](const std::string& t) { return ReplaceAll(t, "\n", "\n\n") + "\n \n"; }, 3},
    {"crlf_line_breaks", [](const std::string& t) { return ReplaceAll(t, "\n", "\r\n"); }, 3},
    {"tabs_on_one_line", [](const std::string& t) { return ReplaceAll(ReplaceAll(t, "\n", "\t"), " ", "\t"); }, 3},
    {"incomplete_last_group", [](const std::string& t) { return t + "3100 0 0\n"; }, 3},
    {"word_in_the_list",
     [](const std::string& t) {
         Lines lines = SplitLines(t);
         lines.insert(lines.begin() + 70, "end of game 3100 0 0 0 0 0 0");
         return JoinLines(lines);
     },
     2},
    {"no_moves", [](const std::string& t) {
         Lines lines = SplitLines(t);
         lines.resize(68);
         return JoinLines(lines);
     },
     0},
};

void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.name; }

class TolerantLoadTest : public SaveFileTest, public ::testing::WithParamInterface<TolerantCase> {};

TEST_P(TolerantLoadTest, LoadsTheCompleteGroups) {
    const std::string text = SavedGameText({"e4", "e5", "Nf3"});
    const GameSnapshot saved = TakeSnapshot();
    PlayOtherGame();
    Load(GetParam().change(text));
    EXPECT_TRUE(headless.boxIds.empty());
    const GameSnapshot loaded = TakeSnapshot();
    EXPECT_EQ(loaded.pieces, saved.pieces);
    EXPECT_EQ(loaded.colors, saved.colors);
    EXPECT_EQ(loaded.counters, saved.counters);
    ASSERT_EQ(movesPlayed, GetParam().movesKept);
    EXPECT_EQ(loaded.list, std::vector<int64_t>(saved.list.begin(), saved.list.begin() + 7 * movesPlayed));
}

INSTANTIATE_TEST_SUITE_P(Files, TolerantLoadTest, ::testing::ValuesIn(tolerantCases),
                         [](const ::testing::TestParamInfo<TolerantCase>& info) { return info.param.name; });

TEST_F(SaveFileTest, APositiveWhiteClockTurnsTheTimeControlOn) {
    Lines lines = SplitLines(SavedGameText({"e4"}));
    lines[2] = "0 1";
    PlayOtherGame();
    options.tcOn = 0;
    Load(JoinLines(lines));
    EXPECT_EQ(options.tcOn, 1);

    // The user's count runs on below zero, with a time control or without.
    lines[3] = "0 0 -3 0";
    Load(JoinLines(lines));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(options.tcOn, 0);
    EXPECT_EQ(movesLeft[WHITE], -3);
    lines[3] = "300 300 -3 60";
    Load(JoinLines(lines));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(options.tcOn, 1);
    EXPECT_EQ(movesLeft[WHITE], -3);
}

// A list of knight moves there and back that fits the starting position.
std::string KnightShuffle(const std::string& startText, int entries) {
    Lines lines = SplitLines(startText);
    lines.resize(68);
    for (int i = 1; i <= entries; i++) lines.push_back(i % 2 ? "1557 0 0 0 0 0 0" : "5382 0 0 0 0 0 0");
    return JoinLines(lines);
}

TEST_F(SaveFileTest, AFullGameListLoadsAndRefusesTheNextMove) {
    const std::string start = SavedGameText({});
    Load(KnightShuffle(start, GAME_MOVE_LIMIT));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(movesPlayed, GAME_MOVE_LIMIT);
    Move played = NO_MOVE;
    EXPECT_EQ(MatchUserMove(nullptr, "e4", MATCH_PLAY, played), 0);
    EXPECT_EQ(movesPlayed, GAME_MOVE_LIMIT);
}

struct MalformedCase {
    const char* name;
    std::function<void(Lines&)> change;
};

// Lines of the saved game e4, e5, Nf3: 0-3 the header, 4 + square the board,
// 68-70 the Game List.
const MalformedCase malformedCases[] = {
    {"empty_file", [](Lines& l) { l.clear(); }},
    {"ends_inside_the_header", [](Lines& l) { l.resize(2); }},
    {"ends_inside_the_board", [](Lines& l) { l.resize(40); }},
    {"ends_inside_a_square_line", [](Lines& l) { l.resize(31); l.push_back("1025"); }},
    {"word_in_the_header", [](Lines& l) { l[0] = "2 one 1"; }},
    {"word_in_the_board", [](Lines& l) { l[10] = "0 x"; }},
    {"computer_colour_3", [](Lines& l) { l[0] = "3 1 1"; }},
    {"computer_colour_0", [](Lines& l) { l[0] = "0 1 1"; }},
    {"both_sides_white", [](Lines& l) { l[0] = "1 1 1"; }},
    {"negative_fifty_move_base", [](Lines& l) { l[0] = "2 1 -1"; }},
    {"castling_flag_2", [](Lines& l) { l[1] = "2 0"; }},
    {"time_control_switch_5", [](Lines& l) { l[2] = "5 1"; }},
    {"negative_operator_time", [](Lines& l) { l[2] = "1 -1"; }},
    {"moves_left_out_of_range", [](Lines& l) { l[3] = "300 300 2000000 60"; }},
    {"colour_code_3_on_a_square", [](Lines& l) { l[4] = "1027 0"; }},
    {"piece_code_7", [](Lines& l) { l[4] = "1793 0"; }},
    {"piece_without_colour", [](Lines& l) { l[4] = "1024 0"; }},
    {"colour_without_piece", [](Lines& l) { l[4 + 20] = "1 0"; }},
    {"negative_square_value", [](Lines& l) { l[4 + 20] = "-1 0"; }},
    {"negative_move_count", [](Lines& l) { l[4] = "1025 -1"; }},
    {"number_beyond_32_bits", [](Lines& l) { l[4] = "99999999999 0"; }},
    {"two_white_kings", [](Lines& l) { l[4 + 3] = "1537 0"; }},
    {"no_black_king", [](Lines& l) { l[4 + 60] = "0 0"; }},
    {"seventeen_white_pieces", [](Lines& l) { l[4 + 20] = "257 0"; }},
    {"move_origin_beyond_the_board", [](Lines& l) { l[70] = "16405 0 0 0 0 0 0"; }},
    {"move_destination_beyond_the_board", [](Lines& l) { l[70] = "1600 0 0 0 0 0 0"; }},
    {"negative_move", [](Lines& l) { l[70] = "-1557 0 0 0 0 0 0"; }},
    {"move_code_above_16_bits", [](Lines& l) { l[70] = "67093 0 0 0 0 0 0"; }},
    {"move_to_its_own_square", [](Lines& l) { l[70] = "1542 0 0 0 0 0 0"; }},
    {"captured_colour_code_3", [](Lines& l) { l[70] = "1557 0 0 0 0 0 3"; }},
    {"captured_king", [](Lines& l) { l[70] = "1557 0 0 0 0 6 2"; }},
    {"captured_piece_of_the_movers_colour", [](Lines& l) { l[70] = "1557 0 0 0 0 1 1"; }},
    {"captured_piece_without_colour", [](Lines& l) { l[70] = "1557 0 0 0 0 1 0"; }},
    {"move_to_an_empty_square", [](Lines& l) { l[70] = "1559 0 0 0 0 0 0"; }},
    {"move_from_an_occupied_square", [](Lines& l) { l[70] = "789 0 0 0 0 0 0"; }},
    {"pawn_changing_file_without_capture", [](Lines& l) { l[69] = "11044 0 0 0 0 0 0"; }},
    {"more_moves_than_a_game_holds",
     [](Lines& l) {
         l.resize(68);
         for (int i = 0; i <= GAME_RECORD_LIMIT; i++) l.push_back(i % 2 ? "5382 0 0 0 0 0 0" : "1557 0 0 0 0 0 0");
     }},
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedFileTest : public SaveFileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFileTest, IsRefusedAndTheGameStaysAsItWas) {
    Lines lines = SplitLines(SavedGameText({"e4", "e5", "Nf3"}));
    ASSERT_EQ(lines.size(), 71u);
    GetParam().change(lines);
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    Load(JoinLines(lines));
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    EXPECT_EQ(headless.boxes[0], "Loading saved game failed");
    EXPECT_EQ(headless.refreshes, 0);
    ExpectSameGame(before, TakeSnapshot());
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFileTest, ::testing::ValuesIn(malformedCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST_F(SaveFileTest, AMissingFileIsRefused) {
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    ResetHeadless();
    LoadGameFile(nullptr, TempPath("missing.chs").c_str());
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    ExpectSameGame(before, TakeSnapshot());
}

TEST_F(SaveFileTest, AFailedSaveSaysNotSaved) {
    for (const std::string& path : {TempPath("no/such/folder.chs"), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        ResetHeadless();
        SaveGameFile(nullptr, path.c_str());
        ASSERT_EQ(headless.boxes.size(), 1u);
        EXPECT_EQ(headless.boxes[0], "Not saved");
        EXPECT_EQ(headless.boxIds[0], 0);  // a WarnBox
    }
}
}  // namespace
