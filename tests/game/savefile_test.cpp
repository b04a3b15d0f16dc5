/*
 * Checks the text form of a saved game and the rules by which a load accepts or refuses one. The
 * usual path plays a game, saves it, edits the saved lines, starts a different game and loads the
 * result. A successful load must bring the saved game back without a message box; a refused one
 * must show a single box and leave the other game as it was. The tests share gamePosition,
 * options, gameSearch, the clocks and the headless record, so the order of saving, replacing the
 * game and taking a snapshot matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/search.h"
#include "game/fen_write.h"
#include "game/listing.h"
#include "game/moveentry.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "game_support.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "engine/newgame.h"

namespace {
using Lines = std::vector<std::string>;

// A final line break adds no empty line at the end, so a text that ends in one comes back
// unchanged from JoinLines. An empty text gives no lines.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts a line break after the last line too, as the saver does; no lines give an empty text, which
// stands for an empty file.
std::string JoinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// One Game List entry in readable form: the move as two squares such as "e2e4", the captured
// piece, and the colour code of the file, where 0 is none, 1 White and 2 Black.
struct EntryLine {
    const char* move;
    int captured;
    int capturedColorCode;
};

// Helpers that make a file's text, load a text, and put another game in place so that a load has
// something to replace or to spare.
class SaveFileTest : public GameTest {
  protected:
    // A hand-made record: the board of the FEN, with the user to move, and
    // these entries, each origin's move count (and a capture's destination's)
    // raised as playing the move would have raised it.
    std::string HandMadeRecord(const char* fen, const std::vector<EntryLine>& entries) {
        std::string error;
        // This replaces the current game, so a test must build its records before it sets up the
        // game that a load is meant to leave alone.
        const int side = SetPositionFromFen(gamePosition, fen, error);
        EXPECT_GE(side, 0) << fen << ": " << error;
        // The saver writes both sides into the first line, so they are set before the save.
        options.opponentColor = side;
        options.computerColor = otherSide[side];
        for (const EntryLine& e : entries) {
            // Sq reads two characters, so e.move gives the origin and e.move + 2 the destination.
            gamePosition.squareMoveCount[Sq(e.move)]++;
            if (e.captured != NO_PIECE) gamePosition.squareMoveCount[Sq(e.move + 2)]++;
        }
        const std::string path = TempPath("made.chs");
        SaveGameFile(gamePosition, nullptr, path.c_str());
        Lines lines = SplitLines(ReadWholeFile(path));
        // Keeps the 4 header lines and the 64 squares; whatever the saver wrote after them gives
        // way to the entries below.
        lines.resize(68);
        for (const EntryLine& e : entries)
            lines.push_back(std::to_string(MoveOf(e.move)) + " 0 0 0 0 " + std::to_string(e.captured) + " " +
                            std::to_string(e.capturedColorCode));
        // These two lines close a current file: the start base, and the numbers of the entries
        // that promoted, here none.
        lines.push_back("start 0");
        lines.push_back("promoted");
        return JoinLines(lines);
    }

    // The saved text of a game of the given moves from the starting position.
    std::string SavedGameText(std::initializer_list<const char*> moves) {
        // The game stays on the board after the save, so a caller can take a snapshot of it to
        // compare with a later load.
        StartNewGame(nullptr);
        PlayMoves(moves);
        const std::string path = TempPath("base.chs");
        SaveGameFile(gamePosition, nullptr, path.c_str());
        return ReadWholeFile(path);
    }

    void Load(const std::string& text) {
        const std::string path = TempPath("load.chs");
        WriteWholeFile(path, text);
        // Clears the boxes and refreshes of earlier steps, so that what a test counts comes from
        // this load alone.
        ResetHeadless();
        LoadGameFile(gamePosition, nullptr, path.c_str());
    }

    // A game in progress that a refused file must leave alone.
    void PlayOtherGame() {
        StartNewGame(nullptr);
        PlayMoves({"d4", "d5", "Nc3"});
        // Values unlike the 300 seconds and the operator time of 1 in a newly started game's file,
        // so that header values taken from a refused file would differ from them.
        clockLeft[WHITE] = 211;
        clockLeft[BLACK] = 199;
        options.operatorTime = 3;
    }
};

TEST_F(SaveFileTest, TheFileAfterOneMoveLineByLine) {
    // Moves the start of the turn back so that the move seems to have taken three seconds and the
    // time field is not 0.
    turnStart = CurrentTime() - 3;
    MatchedMove played;
    ASSERT_EQ(
        MatchUserMove(gamePosition, nullptr, TextMove(gamePosition, options.opponentColor, "e4"), MATCH_PLAY, played),
        1);
    // The clock may tick on before the move is entered, so the expected line uses the recorded
    // time instead of a fixed 3.
    const int seconds = gamePosition.gameList[1].time;
    ASSERT_GE(seconds, 3);
    const std::string path = TempPath("chess.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());

    const std::string text = ReadWholeFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const Lines lines = SplitLines(text);
    // 4 header lines, 64 squares, 1 move and the 2 closing lines make 71.
    ASSERT_EQ(lines.size(), 71u);
    // The computer's colour code, the user's, and the fifty-move base, which the pawn move has set
    // to entry 1.
    EXPECT_EQ(lines[0], "2 1 1");
    EXPECT_EQ(lines[1], "0 0");
    // The time control switch, then the operator time.
    EXPECT_EQ(lines[2], "1 1");
    // The first move is free.
    EXPECT_EQ(lines[3], "300 300 59 60");
    // A square's line is piece * 256 + colour code, then the number of moves made from it. The
    // White pawn on e4 is 1 * 256 + 1 = 257, the Black rook on a8 is 4 * 256 + 2 = 1026, and an
    // empty square is 0.
    for (int s = 0; s < 64; s++) {
        int piece = initialPieces[s];
        int code = initialColors[s] == NEUTRAL ? 0 : initialColors[s] + 1;
        int count = 0;
        if (s == 12) piece = code = 0, count = 1;
        if (s == 28) piece = PAWN, code = 1;
        EXPECT_EQ(lines[4 + s], std::to_string(piece * 256 + code) + " " + std::to_string(count)) << "square " << s;
    }
    EXPECT_EQ(lines[4 + 0], "1025 0");  // a1, a White rook
    EXPECT_EQ(lines[4 + 12], "0 1");  // e2, empty, one move made from it
    EXPECT_EQ(lines[4 + 28], "257 0");  // e4
    EXPECT_EQ(lines[4 + 56], "1026 0");  // a8
    // A move is origin * 256 + destination: e2e4 is 12 * 256 + 28 = 3100. The time is the fifth
    // number, and the captured piece and its colour code are the last two.
    EXPECT_EQ(lines[68], "3100 0 0 0 " + std::to_string(seconds) + " 0 0");
    // After the list, where a reader of the list alone stops at the first word.
    EXPECT_EQ(lines[69], "start 0");
    EXPECT_EQ(lines[70], "promoted");
}

TEST_F(SaveFileTest, CastlingIsSavedWithTheSideThatCastled) {
    SetUpPosition("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    PlayMoves({"o-o", "o-o-o"});
    const std::string path = TempPath("castled.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    const Lines lines = SplitLines(ReadWholeFile(path));
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], "1 2 2");  // the user plays Black again, as at the start
    EXPECT_EQ(lines[1], "1 1");
    EXPECT_EQ(lines[68].substr(0, 6), "15422 ");  // e8g8
    // Castling captures nothing, so the piece is 0 while the colour code names the side that
    // castled: 2 for Black here, 1 for White in the next entry.
    EXPECT_EQ(lines[68].substr(lines[68].size() - 4), " 0 2");
    EXPECT_EQ(lines[69].substr(lines[69].size() - 4), " 0 1");
}

TEST_F(SaveFileTest, ARoundTripKeepsTheWholeGame) {
    PlayMoves({"e4", "d5", "ed", "Qd5", "Nc3", "Qa5", "d4", "Nf6", "Bd2", "Bf5", "Qf3", "Nc6", "o-o-o"});
    // The computer's entries carry its search figures.
    for (int i = 2; i <= gamePosition.movesPlayed; i += 2)
        gamePosition.gameList[i] = {
            gamePosition.gameList[i].move,          -35 * i,   i % 9, 7 + i, gamePosition.gameList[i].capturedPiece,
            gamePosition.gameList[i].capturedColor, 12345 * i, 0};
    // The clocks and move counts all differ, so a swap of two fields would show; the negative
    // clock checks that a sign survives the file.
    clockLeft[WHITE] = 123;
    clockLeft[BLACK] = -4;
    movesLeft[WHITE] = 7;
    movesLeft[BLACK] = 8;
    options.operatorTime = 2;
    const GameSnapshot saved = TakeSnapshot();
    const std::string path = TempPath("game.chs");
    const std::string listing = TempPath("game.lst");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    // The listing is a second witness: it is written from the game before the save and again after
    // the load, and both texts must agree.
    WriteGameListing(gamePosition, nullptr, listing.c_str());
    const std::string savedListing = ReadWholeFile(listing);

    StartNewGame(nullptr);
    // Two values the file does not bring back, set to something other than 0 to show what a load
    // does with them: it clears the search depth and leaves gameOver alone.
    options.gameOver = 1;
    gameSearch.depth = 4;
    ResetHeadless();
    LoadGameFile(gamePosition, nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());
    // A successful load redraws once in full; a refused one does not redraw.
    EXPECT_EQ(headless.fullRefreshes, 1);
    ExpectSameGame(saved, TakeSnapshot());
    EXPECT_EQ(gameSearch.depth, 0);
    EXPECT_EQ(options.gameOver, 1);  // left as it was
    WriteGameListing(gamePosition, nullptr, listing.c_str());
    EXPECT_EQ(ReadWholeFile(listing), savedListing);

    // Play goes on: the user, Black, castles too, and both can be taken back.
    PlayMoves({"o-o-o"});
    // The first take-back undoes Black's castling, the second White's, whose entry came from the
    // file. King and rook must then stand on e1 and a1 (squares 4 and 0) again.
    TakeBackMove(gamePosition, nullptr);
    TakeBackMove(gamePosition, nullptr);
    EXPECT_EQ(gamePosition.squarePiece[4], KING);
    EXPECT_EQ(gamePosition.squarePiece[0], ROOK);
    EXPECT_EQ(gamePosition.hasCastled[WHITE], 0);
}

TEST_F(SaveFileTest, ASetUpPositionLoadsAsItWasSaved) {
    SetUpPosition("8/2k5/8/8/3P4/8/5K2/8 w - - 0 1");
    PlayMoves({"d5"});
    const GameSnapshot saved = TakeSnapshot();
    const std::string path = TempPath("setup.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    StartNewGame(nullptr);
    LoadGameFile(gamePosition, nullptr, path.c_str());
    ExpectSameGame(saved, TakeSnapshot());
    TakeBackMove(gamePosition, nullptr);
    // Square 27 is d4, from where the pawn went to d5. The record has to work from a board that
    // never was the starting position.
    EXPECT_EQ(gamePosition.squarePiece[27], PAWN);
}

// Written in full and read back in full: no count is cut to 32 bits.
TEST_F(SaveFileTest, ANodeCountBeyondThirtyTwoBitsSurvivesTheFile) {
    PlayMoves({"e4"});
    gamePosition.gameList[1].nodes = 5000000000;
    const std::string path = TempPath("nodes.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    // The spaces on both sides make sure that the whole number stands there as a field of its own.
    // It is larger than 2 to the 32nd, which is 4294967296.
    EXPECT_NE(ReadWholeFile(path).find(" 5000000000 "), std::string::npos);
    StartNewGame(nullptr);
    LoadGameFile(gamePosition, nullptr, path.c_str());
    EXPECT_TRUE(headless.boxIds.empty());
    ASSERT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(gamePosition.gameList[1].nodes, 5000000000);
}

// The loaded game is scored as itself, not with what the examination kept
// from the game played before it.
TEST_F(SaveFileTest, ALoadedGameScoresAsIfNothingCameBefore) {
    PlayMoves({"e4"});
    const std::string path = TempPath("fresh.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    const auto score = [] {
        PrepareEvaluation(gameSearch.eval, gamePosition);
        // Both scorings start from the same hanging counts, so a difference can only come from
        // what the load left behind.
        gameSearch.eval.hangingCount[WHITE] = gameSearch.eval.hangingCount[BLACK] = 0;
        int s = 0;
        EvaluatePosition(gameSearch.eval, gamePosition, BLACK, s);
        return s;
    };
    StartNewGame(nullptr);
    LoadGameFile(gamePosition, nullptr, path.c_str());
    const int fresh = score();
    // Spoils values that an earlier game could have left in the evaluation. The second load of the
    // same file must clear them, or the score would differ from the first.
    gameSearch.eval.kingsOnOppositeWings = 1;
    gameSearch.eval.minorsDeveloped[WHITE] = gameSearch.eval.minorsDeveloped[BLACK] = 1;
    LoadGameFile(gamePosition, nullptr, path.c_str());
    EXPECT_EQ(score(), fresh);
    EXPECT_EQ(gameSearch.eval.kingsOnOppositeWings, 0);
}

// change turns the saved text into a variant that must still load, and movesKept is the number of
// entries left in the Game List afterwards.
struct TolerantCase {
    const char* name;
    std::function<std::string(const std::string&)> change;
    int movesKept;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text; otherwise replacing one line break by two would
    // find its own result again and never end.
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
    {"incomplete_last_group",
     [](const std::string& t) {
         Lines lines = SplitLines(t);
         lines.insert(lines.begin() + 71, "3100 0 0");
         return JoinLines(lines);
     },
     3},
    {"no_lines_after_the_list",
     [](const std::string& t) {
         Lines lines = SplitLines(t);
         // Drops "start" and "promoted", which a file may lack.
         lines.resize(71);
         return JoinLines(lines);
     },
     3},
    {"word_in_the_list",
     [](const std::string& t) {
         Lines lines = SplitLines(t);
         // The word stands before the third entry and ends the list there, so only e4 and e5 are
         // kept. The board still shows the knight on f3, and g1 keeps a move count of 1 that the
         // shorter list no longer accounts for; a count may exceed the listed moves, but not fall
         // below them.
         lines.insert(lines.begin() + 70, "end of game 3100 0 0 0 0 0 0");
         return JoinLines(lines);
     },
     2},
    {"no_moves",
     [](const std::string& t) {
         Lines lines = SplitLines(t);
         // Only the header and the board remain, which is a complete game without moves.
         lines.resize(68);
         return JoinLines(lines);
     },
     0},
};

// GoogleTest finds this by the type of the parameter and prints the case name; without it a
// failure would show the bytes of the struct.
void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.name; }

class TolerantLoadTest : public SaveFileTest, public ::testing::WithParamInterface<TolerantCase> {};

TEST_P(TolerantLoadTest, LoadsTheCompleteGroups) {
    const std::string text = SavedGameText({"e4", "e5", "Nf3"});
    // Taken before PlayOtherGame replaces the game that the text was saved from.
    const GameSnapshot saved = TakeSnapshot();
    PlayOtherGame();
    Load(GetParam().change(text));
    EXPECT_TRUE(headless.boxIds.empty());
    const GameSnapshot loaded = TakeSnapshot();
    EXPECT_EQ(loaded.pieces, saved.pieces);
    EXPECT_EQ(loaded.colors, saved.colors);
    // Without moves the record starts at the board: no half-move is behind it.
    std::vector<int> counters = saved.counters;
    // Entry 4 of the counters is the fifty-move base.
    if (GetParam().movesKept == 0) counters[4] = FIRST_POSITION_BASE;
    EXPECT_EQ(loaded.counters, counters);
    // Has to stop the test on a mismatch, since movesPlayed sets how much of the saved list is
    // copied next.
    ASSERT_EQ(gamePosition.movesPlayed, GetParam().movesKept);
    // The snapshot holds seven numbers for each entry, so two kept moves are compared with the
    // first 14 of the saved 21.
    EXPECT_EQ(loaded.list, std::vector<int64_t>(saved.list.begin(), saved.list.begin() + 7 * gamePosition.movesPlayed));
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TolerantLoadTest, ::testing::ValuesIn(tolerantCases),
                         [](const ::testing::TestParamInfo<TolerantCase>& info) { return info.param.name; });

TEST_F(SaveFileTest, APositiveWhiteClockTurnsTheTimeControlOn) {
    Lines lines = SplitLines(SavedGameText({"e4"}));
    // The switch says off, but the clocks in the next line still hold time, and that decides.
    lines[2] = "0 1";
    PlayOtherGame();
    // Starts from off, so that the 1 can only come from the load.
    options.tcOn = 0;
    Load(JoinLines(lines));
    EXPECT_EQ(options.tcOn, 1);

    // The user's count runs on below zero, with a time control or without.
    lines[3] = "0 0 -3 0";
    Load(JoinLines(lines));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(options.tcOn, 0);
    EXPECT_EQ(movesLeft[WHITE], -3);
    // The switch in the file is still 0 here; only the clocks have changed, and with them the time
    // control comes back on.
    lines[3] = "300 300 -3 60";
    Load(JoinLines(lines));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(options.tcOn, 1);
    EXPECT_EQ(movesLeft[WHITE], -3);
}

// A list of knight moves there and back that fits the starting position,
// the move counts of g1 and f3 raised as the moves raise them.
std::string KnightShuffle(const std::string& startText, int entries) {
    Lines lines = SplitLines(startText);
    lines.resize(68);
    // Odd entries leave g1 and even ones leave f3: 5 entries would give 3 and 2. The board shows
    // the knight (2 * 256 + 1 = 513) on g1, so the number of entries must be even for the list to
    // end there.
    lines[4 + 6] = "513 " + std::to_string((entries + 1) / 2);
    lines[4 + 21] = "0 " + std::to_string(entries / 2);
    // 1557 is g1f3 (6 * 256 + 21) and 5382 is f3g1 (21 * 256 + 6).
    for (int i = 1; i <= entries; i++) lines.push_back(i % 2 ? "1557 0 0 0 0 0 0" : "5382 0 0 0 0 0 0");
    return JoinLines(lines);
}

TEST_F(SaveFileTest, AFullGameListLoadsAndRefusesTheNextMove) {
    const std::string start = SavedGameText({});
    // The limit itself is still allowed in a file; it is the next move entered by hand that
    // returns 0 and adds nothing.
    Load(KnightShuffle(start, GAME_MOVE_LIMIT));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(gamePosition.movesPlayed, GAME_MOVE_LIMIT);
    MatchedMove played;
    EXPECT_EQ(
        MatchUserMove(gamePosition, nullptr, TextMove(gamePosition, options.opponentColor, "e4"), MATCH_PLAY, played),
        0);
    EXPECT_EQ(gamePosition.movesPlayed, GAME_MOVE_LIMIT);
}

// Unlike a tolerant case, change edits the lines in place, and each edit must make the whole file
// unacceptable.
struct MalformedCase {
    const char* name;
    std::function<void(Lines&)> change;
};

// Lines of the saved game e4, e5, Nf3: 0-3 the header, 4 + square the board,
// 68-70 the Game List, 71-72 what follows it.
const MalformedCase malformedCases[] = {
    {"empty_file", [](Lines& l) { l.clear(); }},
    {"ends_inside_the_header", [](Lines& l) { l.resize(2); }},
    {"ends_inside_the_board", [](Lines& l) { l.resize(40); }},
    {"ends_inside_a_square_line",
     [](Lines& l) {
         // Leaves 27 whole squares, then a square value without its move count, where the text
         // ends.
         l.resize(31);
         l.push_back("1025");
     }},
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
    {"black_pawn_on_the_first_rank",
     [](Lines& l) {
         // A Black pawn (256 + 2 = 258) goes to g1, empty since Nf3, and the one on a7 is removed,
         // so Black still has eight pawns and only the rank is wrong.
         l[4 + 6] = "258 0";
         l[4 + 48] = "0 0";
     }},
    {"white_pawn_on_the_last_rank",
     [](Lines& l) {
         // The same for White: a pawn on g8, and h2 emptied to keep the number of pawns at eight.
         l[4 + 62] = "257 0";
         l[4 + 15] = "0 0";
     }},
    // e2 left once by e2-e4: taking that back would make its count -1.
    {"square_count_below_the_moves_made_from_it", [](Lines& l) { l[4 + 12] = "0 0"; }},
    {"start_base_out_of_range", [](Lines& l) { l[71] = "start -101"; }},
    {"start_without_its_number", [](Lines& l) { l[71] = "start promoted"; }},
    {"promoted_entry_beyond_the_list", [](Lines& l) { l[72] = "promoted 4"; }},
    {"promoted_entries_out_of_order", [](Lines& l) { l[72] = "promoted 3 1"; }},
    {"promoted_pawn_move", [](Lines& l) { l[72] = "promoted 1"; }},
    {"promoted_knight_move", [](Lines& l) { l[72] = "promoted 3"; }},
    {"more_moves_than_a_game_holds",
     [](Lines& l) {
         l.resize(68);
         // Counts up to and including the limit, so the list is one entry longer than a record can
         // hold.
         for (int i = 0; i <= GAME_RECORD_LIMIT; i++) l.push_back(i % 2 ? "5382 0 0 0 0 0 0" : "1557 0 0 0 0 0 0");
     }},
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedFileTest : public SaveFileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFileTest, IsRefusedAndTheGameStaysAsItWas) {
    Lines lines = SplitLines(SavedGameText({"e4", "e5", "Nf3"}));
    // The edits address lines by number, so the layout is checked first: 4 + 64 + 3 moves + 2
    // closing lines.
    ASSERT_EQ(lines.size(), 73u);
    GetParam().change(lines);
    // Has to follow SavedGameText, which plays its moves on the same board and would overwrite
    // this game.
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    Load(JoinLines(lines));
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    EXPECT_EQ(headless.boxes[0], "Loading saved game failed");
    // The screen is not redrawn either, as nothing on it has changed.
    EXPECT_EQ(headless.refreshes, 0);
    ExpectSameGame(before, TakeSnapshot());
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFileTest, ::testing::ValuesIn(malformedCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// The FEN is the position after the entries, not before them: a load has to judge each move by
// looking back from the final board.
struct RecordCase {
    const char* name;
    const char* fen;
    std::vector<EntryLine> refused;  // moves no piece could have made so
    std::vector<EntryLine> accepted;  // the same ending reached by moves it could
};

// Most refused entries differ from the accepted one in a single respect. In the double step over a
// piece, d2d4 fails because a knight stands on d3, while a bishop's capture from c3 reaches the
// same board. En passant passes only when the entry before it is d7d5.
const RecordCase recordCases[] = {
    {"pawn_moving_backwards", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", {{"d3d2", 0, 0}}, {}},
    {"pawn_from_the_first_rank", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", {{"d1d2", 0, 0}}, {}},
    {"pawn_moving_sideways", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", {{"c2d2", 0, 0}}, {}},
    {"pawn_double_step_off_its_home_rank", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", {{"d3d5", 0, 0}}, {{"d4d5", 0, 0}}},
    {"pawn_double_step_over_a_piece", "4k3/8/8/8/3P4/3n4/8/7K w - - 0 1", {{"d2d4", 0, 0}}, {{"c3d4", BISHOP, 2}}},
    {"pawn_capturing_straight", "4k3/8/8/8/8/3P4/8/4K3 w - - 0 1", {{"d2d3", KNIGHT, 2}}, {{"c2d3", KNIGHT, 2}}},
    {"pawn_changing_file_off_the_en_passant_rank",
     "4k3/8/8/8/8/3P4/8/4K3 w - - 0 1",
     {{"c2d3", 0, 0}},
     {{"d2d3", 0, 0}}},
    {"en_passant_without_the_double_step",
     "4k3/8/3P4/8/8/8/8/4K3 w - - 0 1",
     {{"e7e8", 0, 0}, {"e5d6", 0, 0}},
     {{"d7d5", 0, 0}, {"e5d6", 0, 0}}},
    {"knight_leaping_like_no_knight", "4k3/8/8/8/8/8/8/3NK3 w - - 0 1", {{"b3d1", 0, 0}}, {{"b2d1", 0, 0}}},
    {"rook_jumping_over_a_piece", "4k3/8/8/8/8/8/8/R1N1K3 w - - 0 1", {{"d1a1", 0, 0}}, {{"a5a1", 0, 0}}},
    {"bishop_moving_straight", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", {{"c4c1", 0, 0}}, {{"a3c1", 0, 0}}},
    // The file holds no side to move: the last move passed the turn to White,
    // who could take the king.
    {"side_to_move_could_take_the_king", "4k3/8/8/8/8/8/8/4RK2 b - - 0 1", {{"d8e8", 0, 0}}, {{"a1e1", 0, 0}}},
    // Before the rook's move White could have taken the king on e8.
    {"move_made_with_the_other_king_in_check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {{"a8a1", 0, 0}}, {{"a5a1", 0, 0}}},
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordFileTest : public SaveFileTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordFileTest, AMoveNoPieceCouldHaveMadeIsRefused) {
    const RecordCase& c = GetParam();
    // Both texts are made before PlayOtherGame, as making them replaces the position.
    const std::string good = HandMadeRecord(c.fen, c.accepted);
    const std::string bad = HandMadeRecord(c.fen, c.refused);
    PlayOtherGame();
    // The accepted record comes first: it shows that the board and header are in order, so the
    // later refusal is due to the moves alone.
    Load(good);
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(gamePosition.movesPlayed, static_cast<int>(c.accepted.size()));
    // The good file has replaced the other game, so it is set up afresh before the snapshot.
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    Load(bad);
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    ExpectSameGame(before, TakeSnapshot());
}

INSTANTIATE_TEST_SUITE_P(Records, RecordFileTest, ::testing::ValuesIn(recordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// The file holds no side to move: in a game without moves the user is to
// move after a load, and must not be able to take the computer's king.
TEST_F(SaveFileTest, AFileWhoseUserCouldTakeTheKingIsRefused) {
    SetUpPosition("4k3/8/8/8/8/8/8/4RK2 b - - 0 1");  // Black, the user, in check
    const std::string path = TempPath("check.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    Lines lines = SplitLines(ReadWholeFile(path));
    PlayOtherGame();
    // As saved, Black is the user and may answer the check from e1, so the same board loads
    // without complaint.
    Load(JoinLines(lines));
    EXPECT_TRUE(headless.boxIds.empty());
    EXPECT_EQ(options.opponentColor, BLACK);

    lines[0] = "2 1 0";  // the user White now, to move with the black king in check
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    Load(JoinLines(lines));
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    ExpectSameGame(before, TakeSnapshot());
}

// promoted is the expected last line of the file. It numbers the entries from 1, so "promoted 6"
// means that the sixth move of the list promoted.
struct PromotionGame {
    const char* name;
    const char* fen;
    std::vector<const char*> moves;
    const char* promoted;
};

// The record must mark the promoting move itself and not guess from a path. The queen's return to
// a8 at entry 5 is not marked, nor is a rook that climbs from a2 to a8 square by square as a pawn
// would.
const PromotionGame promotionGames[] = {
    {"after_en_passant", "4k3/8/8/8/5p2/8/6P1/4K3 w - - 0 1", {"g4", "fg", "Kd1", "g2", "Kc1", "g1q"}, "promoted 6"},
    {"pawn_set_up_on_the_seventh", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a8q", "Kd7", "Qa7", "Kd8", "Qa8"}, "promoted 1"},
    {"rook_walking_up_from_the_second_rank",
     "7k/8/8/8/8/8/R7/4K3 w - - 0 1",
     {"Ra3", "Kg8", "Ra4", "Kh8", "Ra5", "Kg8", "Ra6", "Kh8", "Ra7", "Kg8", "Ra8"},
     "promoted"},
    {"two_promotions", "4k3/1P6/8/8/8/K7/6p1/8 w - - 0 1", {"b8n", "g1r", "Nd7", "Kf7"}, "promoted 1 2"},
};

void PrintTo(const PromotionGame& c, std::ostream* os) { *os << c.name; }

class PromotionFileTest : public SaveFileTest, public ::testing::WithParamInterface<PromotionGame> {};

// The program's own save of a game loads again, the same file comes out of
// it, and every move is taken back to the position it was made from.
TEST_P(PromotionFileTest, LoadsAndTakesEveryMoveBack) {
    const PromotionGame& c = GetParam();
    SetUpPosition(c.fen);
    std::vector<GameSnapshot> snapshots;
    for (const char* move : c.moves) {
        // Taken before the move, so snapshots[i] is the position that taking back moves[i] must
        // restore.
        snapshots.push_back(TakeSnapshot());
        PlayMoves({move});
    }
    const GameSnapshot saved = TakeSnapshot();
    const std::string path = TempPath("promoted.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(SplitLines(text).back(), c.promoted);

    StartNewGame(nullptr);
    ResetHeadless();
    LoadGameFile(gamePosition, nullptr, path.c_str());
    ASSERT_TRUE(headless.boxIds.empty());
    ExpectSameGame(saved, TakeSnapshot());
    // Writes over the first file, whose content is kept in text.
    SaveGameFile(gamePosition, nullptr, path.c_str());
    EXPECT_EQ(ReadWholeFile(path), text);
    // Take-backs run from the last move to the first, which is also the order that keeps i in step
    // with the snapshots.
    for (int i = static_cast<int>(c.moves.size()) - 1; i >= 0; i--) {
        SCOPED_TRACE(c.moves[i]);
        TakeBackMove(gamePosition, nullptr);
        ExpectSameBoardAndList(snapshots[i], TakeSnapshot());
    }
}

INSTANTIATE_TEST_SUITE_P(Games, PromotionFileTest, ::testing::ValuesIn(promotionGames),
                         [](const ::testing::TestParamInfo<PromotionGame>& info) { return info.param.name; });

// A file written before promotions were recorded: a promotion is found by
// the pawn's path from its home rank, as then.
TEST_F(SaveFileTest, AnOlderFileFindsItsPromotionsByThePawnsPath) {
    SetUpPosition("7k/8/8/8/8/8/1P6/K7 w - - 0 1");
    PlayMoves({"b4", "Kg8", "b5", "Kh8", "b6", "Kg8", "b7", "Kh8", "b8q"});
    const std::string path = TempPath("older.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    Lines lines = SplitLines(ReadWholeFile(path));
    ASSERT_EQ(lines.back(), "promoted 9");
    // Removes the "start" and "promoted" lines, so nothing in the file says that entry 9 promoted.
    lines.resize(lines.size() - 2);
    Load(JoinLines(lines));
    ASSERT_TRUE(headless.boxIds.empty());
    // Found by following the piece on b8 back through b7, b6, b5 and b4 to b2.
    EXPECT_EQ(gamePosition.gameList[9].promoted, 1);
    TakeBackMove(gamePosition, nullptr);
    // Without the mark a queen would go back to b7 instead of a pawn.
    EXPECT_EQ(gamePosition.squarePiece[Sq("b7")], PAWN);
}

// The file holds no en-passant square: the last move's double step gives it.
TEST_F(SaveFileTest, AGameSavedAfterADoubleStepOpensWithTheEnPassantCapture) {
    const std::string text = SavedGameText({"e4", "a6", "e5", "d5"});
    PlayOtherGame();
    Load(text);
    ASSERT_EQ(gamePosition.movesPlayed, 4);
    // The d6 comes from the last entry, d7d5. Four half-moves are behind the position, so White is
    // to play move 3.
    EXPECT_EQ(GameFen(gamePosition), "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    // Shows that the restored square is used by the move entry too: e5 takes d6, which is empty.
    PlayMoves({"ed"});
    EXPECT_EQ(gamePosition.movesPlayed, 5);
}

TEST_F(SaveFileTest, AMissingFileIsRefused) {
    PlayOtherGame();
    const GameSnapshot before = TakeSnapshot();
    ResetHeadless();
    // The name must be one that no test writes, so that opening the file fails.
    LoadGameFile(gamePosition, nullptr, TempPath("missing.chs").c_str());
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_LOAD_FAILED);
    ExpectSameGame(before, TakeSnapshot());
}

TEST_F(SaveFileTest, AFailedSaveSaysNotSaved) {
    // The first path cannot be opened, as its folder does not exist. On Linux /dev/full opens but
    // fails each write for lack of space, so the saver has to notice errors after opening too.
    for (const std::string& path : {TempPath("no/such/folder.chs"), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        ResetHeadless();
        SaveGameFile(gamePosition, nullptr, path.c_str());
        ASSERT_EQ(headless.boxes.size(), 1u);
        EXPECT_EQ(headless.boxes[0], "Not saved");
        EXPECT_EQ(headless.boxIds[0], 0);  // a WarnBox
    }
}
}  // namespace
