/*
 * Checks that games are written as PGN and read back without loss, on the game held in
 * gamePosition. Most tests play moves or load a position, compare the text of GamePgn, and then
 * read that text over a new game to see that board, moves and text come out the same. Others read
 * foreign PGN with comments, NAGs and variations, and check which notes survive when moves are
 * taken back or changed. Malformed texts must be refused with a reason and leave the game in
 * progress as it was. The file functions at the end add the message boxes and the screen refresh
 * to the same checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/position/options.h"
#include "game/fen_write.h"
#include "game/pgn_file.h"
#include "game/pgn_notes.h"
#include "game/pgn_read.h"
#include "game/pgn_write.h"
#include "game/savefile.h"
#include "game/time_control.h"
#include "game/undo.h"
#include "game/verdict.h"
#include "game_support.h"
#include "headless/headless.h"
#include "engine/newgame.h"

namespace {
constexpr const char* DATE = "2026.12.24";

// Holds the comparison shared by the tests: two games count as equal when board, derived values
// and move list agree, even if the thinking times differ, since PGN text here doesn't carry the
// times of the moves.
class PgnTest : public GameTest {
  protected:
    // The board and the moves of the game, without the times spent.
    static std::vector<int> BoardAndMoves() {
        const GameSnapshot s = TakeSnapshot();
        std::vector<int> all = s.pieces;
        all.insert(all.end(), s.colors.begin(), s.colors.end());
        all.insert(all.end(), s.moveCounts.begin(), s.moveCounts.end());
        all.insert(all.end(), s.derived.begin(), s.derived.end());
        // Moves are stored from index 1, so the last one is at movesPlayed itself and the loop has
        // to include it. The captured piece and its colour are compared too, as taking a move back
        // depends on them.
        for (int i = 1; i <= gamePosition.movesPlayed; i++)
            all.insert(all.end(), {gamePosition.gameList[i].move, gamePosition.gameList[i].capturedPiece,
                                   gamePosition.gameList[i].capturedColor});
        return all;
    }

    // Writes the game, reads it back over a new game and expects the same.
    void ExpectRoundTrip() {
        // Text, board and FEN must all be taken before the new game replaces the position they are
        // compared with.
        const std::string pgn = GamePgn(gamePosition, DATE);
        const std::vector<int> before = BoardAndMoves();
        const std::string fen = GameFen(gamePosition);
        // Without the new game, a load that did nothing would leave the old board in place and
        // pass.
        StartNewGame(nullptr);
        std::string error;
        // The result is the side to move, WHITE or BLACK, or -1 on failure, so any value from 0 up
        // is a success. A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_GE(LoadPgnGame(gamePosition, pgn, error), 0) << error << "\n" << pgn;
        EXPECT_EQ(BoardAndMoves(), before) << pgn;
        EXPECT_EQ(GameFen(gamePosition), fen);
        // Writing the game a second time also catches what the board doesn't show, such as tags,
        // move numbers and line breaks.
        EXPECT_EQ(GamePgn(gamePosition, DATE), pgn);
    }
};

// The line feeds are dropped. A blank line gives an empty string, but the line feed that ends the
// text adds no extra entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(PgnTest, WritesTheSevenTagsAndTheMovesInLinesOfAtMost80) {
    PlayMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7", "f1e1", "b7b5",
               "a4b3", "d7d6", "c2c3", "e8g8", "h2h3", "c6b8", "d2d4", "b8d7", "b1d2", "c8b7", "b3c2", "f8e8"});
    const std::vector<std::string> lines = Lines(GamePgn(gamePosition, DATE));
    const std::vector<std::string> tags = {"[Event \"Casual game\"]",
                                           "[Site \"?\"]",
                                           "[Date \"2026.12.24\"]",
                                           "[Round \"-\"]",
                                           "[White \"Player\"]",
                                           "[Black \"Chess\"]",
                                           "[Result \"*\"]",
                                           "[TimeControl \"60/300\"]",
                                           ""};
    // Eight tags and the blank line make nine entries. More than ten lines in total means at least
    // two lines of moves, so the line breaking is really exercised.
    ASSERT_GT(lines.size(), tags.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), tags);
    EXPECT_EQ(lines[9].substr(0, 30), "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 ");
    std::string movetext;
    // A line may break between any two tokens, so the lines are joined with spaces before
    // searching. Each line gets a space after it, which is why the last expected text ends in one:
    // "12. Bc2 Re8 * " is 14 characters.
    for (size_t i = 9; i < lines.size(); i++) {
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        movetext += lines[i] + " ";
    }
    EXPECT_NE(movetext.find(" 5. O-O Be7 "), std::string::npos) << movetext;
    EXPECT_NE(movetext.find(" 8. c3 O-O 9. h3 "), std::string::npos) << movetext;
    EXPECT_EQ(movetext.substr(movetext.size() - 14), "12. Bc2 Re8 * ");
}

// The last move, b1d2, needs the file letter in "Nbxd2" because the knight on f3 could capture on
// d2 as well.
TEST_F(PgnTest, GamesWithEveryKindOfMoveSurviveARoundTrip) {
    // Castling both ways, en passant, a capture that promotes, checks.
    PlayMoves({"e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "b8c6", "f6g7", "c8f5", "g7h8q", "d8d7", "g1f3", "e8c8", "f1e2",
               "e7e5", "e1g1", "f8h6", "h8g8", "h6d2", "b1d2"});
    std::string movetext = GamePgn(gamePosition, DATE);
    // The expected text is longer than one line of 80, so line breaks must become spaces before it
    // can be found.
    std::replace(movetext.begin(), movetext.end(), '\n', ' ');
    EXPECT_NE(
        movetext.find("3. exf6 Nc6 4. fxg7 Bf5 5. gxh8=Q Qd7 6. Nf3 O-O-O 7. Be2 e5 8. O-O Bh6 9. Qxg8 Bxd2 10. Nbxd2"),
        std::string::npos)
        << movetext;
    ExpectRoundTrip();
}

// Telling "+" from "#" tries the replies; the moves after a check are
// written all the same.
TEST_F(PgnTest, TheMovesAfterACheckAreWritten) {
    // Both checks by the bishop come early, so that several moves follow them. A board left
    // changed by trying the replies would spoil the text after "2. Bb5+" or "3. Bxc6+".
    PlayMoves({"e2e4", "d7d6", "f1b5", "c7c6", "b5c6", "b8c6", "d1h5", "c6d4"});
    std::string movetext = GamePgn(gamePosition, DATE);
    std::replace(movetext.begin(), movetext.end(), '\n', ' ');
    EXPECT_NE(movetext.find(" 1. e4 d6 2. Bb5+ c6 3. Bxc6+ Nxc6 4. Qh5 Nd4 * "), std::string::npos) << movetext;
    ExpectRoundTrip();
}

TEST_F(PgnTest, AGameFromASetUpPositionKeepsItsStartAndMoveNumbers) {
    std::string error;
    // The position allows an en passant capture after d2d4 and then castling by both sides. Its
    // move number 31 must carry over to the first move written, and the FEN tag must show the
    // start, not the position reached.
    ASSERT_EQ(LoadFenGame(gamePosition, "r3k3/8/8/8/4p3/8/3P4/4K2R w Kq - 7 31", error), WHITE) << error;
    PlayMoves({"d2d4", "e4d3", "e1g1", "e8c8"});
    const std::string pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"r3k3/8/8/8/4p3/8/3P4/4K2R w Kq - 7 31\"]\n"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("\n31. d4 exd3 32. O-O O-O-O *\n"), std::string::npos) << pgn;
    ExpectRoundTrip();

    // With Black to move first, the text opens with "12..." and White's reply is already move 13.
    ASSERT_EQ(LoadFenGame(gamePosition, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 12", error), BLACK) << error;
    PlayMoves({"e8d7", "e2e4"});
    EXPECT_NE(GamePgn(gamePosition, DATE).find("\n12... Kd7 13. e4 *\n"), std::string::npos)
        << GamePgn(gamePosition, DATE);
    ExpectRoundTrip();
}

TEST_F(PgnTest, TheResultFollowsFromTheFinalPosition) {
    PlayMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    std::string pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos);
    EXPECT_NE(pgn.find("2. g4 Qh4# 0-1\n"), std::string::npos) << pgn;
    ExpectRoundTrip();

    std::string error;
    // The queen on f7 covers g8, g7 and h7 without attacking the king on h8, so Black is
    // stalemated and the result is a draw.
    ASSERT_GE(LoadFenGame(gamePosition, "7k/8/6Q1/8/8/8/8/K7 w - - 0 1", error), 0) << error;
    PlayMoves({"g6f7"});
    pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("1. Qf7 1/2-1/2\n"), std::string::npos) << pgn;
}

// A game ended off the board: the flag with its Termination, a resignation
// and a draw agreed; the game reopened has neither.
TEST_F(PgnTest, AVerdictGivesTheResultAndAFlagTheTermination) {
    // The fields are moves, seconds and increment: no move count, 20 seconds and no increment are
    // written as "20".
    SetTimeControl(TimeControl{0, 20, 0});
    PlayMoves({"e2e4", "e7e5"});
    // The colour names the side that lost or resigned: White out of time gives "0-1", Black
    // resigning gives "1-0". For the two kinds of draw the result is the same whichever side is
    // named. Only the verdicts on time add a Termination tag.
    const struct {
        GameVerdict verdict;
        const char* result;
        bool forfeit;
    } cases[] = {
        {{Verdict::LOST_ON_TIME, WHITE}, "0-1", true}, {{Verdict::DRAWN_ON_TIME, BLACK}, "1/2-1/2", true},
        {{Verdict::RESIGNED, BLACK}, "1-0", false},    {{Verdict::DRAW_AGREED, WHITE}, "1/2-1/2", false},
        {{Verdict::NONE, WHITE}, "*", false},
    };
    for (const auto& c : cases) {
        gameVerdict = c.verdict;
        const std::string pgn = GamePgn(gamePosition, DATE);
        // Searching for both tags in one string also fixes their order, TimeControl straight after
        // Result.
        EXPECT_NE(pgn.find(std::string("[Result \"") + c.result + "\"]\n[TimeControl \"20\"]\n"), std::string::npos)
            << pgn;
        EXPECT_NE(pgn.find(std::string("1. e4 e5 ") + c.result + "\n"), std::string::npos) << pgn;
        // The two line feeds mean that the Termination tag, when there is one, must be the last
        // tag before the moves.
        EXPECT_EQ(pgn.find("[Termination \"time forfeit\"]\n\n") != std::string::npos, c.forfeit) << pgn;
    }
    // The last case of the table left no verdict, so one is set again to show that taking back a
    // move removes it.
    gameVerdict = GameVerdict{Verdict::RESIGNED, WHITE};
    TakeBackMove(gamePosition, nullptr);
    EXPECT_NE(GamePgn(gamePosition, DATE).find("[Result \"*\"]"), std::string::npos);
    // The time control is not part of the position, and the test of the seven tags expects
    // "60/300", so it is put back here.
    SetTimeControl(TimeControl{60, 300, 0});
}

// A game that ends where neither side can mate is a draw, never "*".
TEST_F(PgnTest, AGameEndedInADeadPositionIsWrittenAsADraw) {
    std::string error;
    ASSERT_GE(LoadFenGame(gamePosition, "8/8/8/4k3/8/8/3r4/4K3 w - - 0 1", error), 0) << error;
    // The king takes the rook, which leaves two bare kings.
    PlayMoves({"e1d2"});
    std::string pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("[Result \"1/2-1/2\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. Kxd2 1/2-1/2\n"), std::string::npos) << pgn;

    // After the capture each side has one bishop, on c1 and f8. Both are dark squares, so mate is
    // impossible.
    ASSERT_GE(LoadFenGame(gamePosition, "5b2/8/8/4k3/8/8/3r4/2B1K3 w - - 0 1", error), 0) << error;
    PlayMoves({"e1d2"});
    pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("1. Kxd2 1/2-1/2\n"), std::string::npos) << "bishops on one colour: " << pgn;
}

TEST_F(PgnTest, ReadsTheFirstGameOfAnotherProgramsExport) {
    // Tags of its own, clock and evaluation comments, NAGs, a variation,
    // CRLF line ends and a second game.
    const std::string text = ReadWholeFile(std::string(CHESS_SOURCE_DIR) + "/tests/game/pgn/club_blitz.pgn");
    // Guards the data file itself: if its line ends were converted to plain line feeds, the test
    // would still pass but no longer cover CRLF.
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    std::string error;
    ASSERT_EQ(LoadPgnGame(gamePosition, text, error), BLACK) << error;
    // 49 single moves are 24 full moves and White's 25th, so Black is to move and the FEN counter
    // still says 25.
    EXPECT_EQ(gamePosition.movesPlayed, 49);
    EXPECT_EQ(GameFen(gamePosition), "r3rqk1/1b3p2/p2p4/1pnPp2p/P1p1P3/2P4P/1PB2PPN/R3R1K1 b - - 1 25");
    // The person gets the side to move after the load, here Black, and the computer the other
    // side.
    EXPECT_EQ(options.opponentColor, BLACK);
    EXPECT_EQ(options.computerColor, WHITE);
}

TEST_F(PgnTest, ReadsWhatPgnAllowsBetweenTheMoves) {
    // Each text reaches the position after 1. e4 e5 2. Nf3 by another spelling: no space after the
    // number, nested variations, an escaped line, a UTF-8 byte order mark, or a next game that
    // begins without a result before it.
    const char* const texts[] = {
        "1.e4 e5 2.Nf3 *",
        "1. e4 {first} ; to the end of the line\n 1... e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3 $1 *",
        "% an escaped line\n[Event \"x\"]\n[White \"a \\\"b\\\"\"]\n\n1. e4 e5! 2. Nf3!? {a} {b}",
        "\xEF\xBB\xBF[Event \"?\"]\n1. e4 e5 2. Nf3 1-0\n\n[Event \"next\"]\n1. d4 *",
        "1. e4 e5 2. Nf3\n[Event \"a second game without a result before\"]\n1. d4",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Each text leads to the same position, so the board is cleared to keep one text from
        // passing on the result of the one before.
        StartNewGame(nullptr);
        std::string error;
        ASSERT_EQ(LoadPgnGame(gamePosition, text, error), BLACK) << error;
        EXPECT_EQ(GameFen(gamePosition), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    }
}

// Each text with the tags, the comments and NAGs of its main line and the
// result it is written back with.
struct AnnotatedPgn {
    const char* read;
    const char* written;
};

// After a comment, Black's move gets its number again, as in "2... Nc6". Suffixes turn into NAGs,
// "!" into $1 and "?!" into $6, and a line break inside a comment becomes a space. Long comments
// are broken across lines like the moves.
const AnnotatedPgn annotatedPgns[] = {
    // Every tag kept, the roster first; NAGs, "!" and "?!" as NAGs, a ";"
    // comment and the comment among the tags in braces, the variation left
    // out; the stored result of a game not over on the board.
    {"[White \"Anderssen, A.\"]\n[Black \"Dufresne, J.\"]\n[Event \"Berlin \\\"casual\\\"\"]\n[ECO \"C52\"]\n"
     "[Site \"Berlin GER\"]\n[Date \"1852.??.??\"]\n[Round \"?\"]\n[Result \"1-0\"]\n{The Evergreen}\n\n"
     "1. e4 e5 2. Nf3 {the usual\n  developing move} Nc6! 3. Bc4 $1 $18 Bc5 (3... Nf6 {two knights} 4. Ng5) "
     "4. b4 ; a gambit\nBxb4 5. c3 ?! Ba5 6. d4 exd4 {}7. O-O d3 {and White resigned later} 1-0\n",
     "[Event \"Berlin \\\"casual\\\"\"]\n[Site \"Berlin GER\"]\n[Date \"1852.??.??\"]\n[Round \"?\"]\n"
     "[White \"Anderssen, A.\"]\n[Black \"Dufresne, J.\"]\n[Result \"1-0\"]\n[ECO \"C52\"]\n\n"
     "{The Evergreen} 1. e4 e5 2. Nf3 {the usual developing move} 2... Nc6 $1 3. Bc4\n"
     "$1 $18 Bc5 4. b4 {a gambit} 4... Bxb4 5. c3 $6 Ba5 6. d4 exd4 {} 7. O-O d3 {and\n"
     "White resigned later} 1-0\n"},
    // The roster's unknown values for the tags a game lacks, the result of
    // the Result tag when the moves end without one, a set-up start written
    // from the position, a comment holding "}" after ";".
    {"[Result \"0-1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n[SetUp \"1\"]\n[Annotator \"me\"]\n"
     "12... Kd7 ; a } in it\n13. e4 $2",
     "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n"
     "[Result \"0-1\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n[Annotator \"me\"]\n\n"
     "12... Kd7 ;a } in it\n13. e4 $2 0-1\n"},
    // A game over on the board has the board's result, whatever it says.
    {"[White \"a\"]\n1. f3 e5 2. g4 Qh4# {mate} 1/2-1/2",
     "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"a\"]\n[Black \"?\"]\n"
     "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# {mate} 0-1\n"},
};

TEST_F(PgnTest, AGameReadIsWrittenWithItsTagsCommentsNagsAndResult) {
    for (const AnnotatedPgn& c : annotatedPgns) {
        SCOPED_TRACE(c.read);
        std::string error;
        ASSERT_GE(LoadPgnGame(gamePosition, c.read, error), 0) << error;
        // The whole text is compared, so the order of the tags and the places of the line breaks
        // count too.
        EXPECT_EQ(GamePgn(gamePosition, DATE), c.written);
        for (const std::string& line : Lines(GamePgn(gamePosition, DATE))) EXPECT_LE(line.size(), 80u) << line;
        // What is written reads back to itself.
        StartNewGame(nullptr);
        // The written form must be stable: read again and written again, it may not change any
        // more.
        ASSERT_GE(LoadPgnGame(gamePosition, c.written, error), 0) << error;
        EXPECT_EQ(GamePgn(gamePosition, DATE), c.written);
    }
}

// One game is followed through several steps, each relying on the state left by the one before.
// The tags and notes read from a PGN are matched against the moves on the board, so they can
// reappear after a move was taken back.
TEST_F(PgnTest, TheNotesOfTheMovesStillPlayedStayAndANewGameHasTheProgramsTags) {
    std::string error;
    ASSERT_EQ(LoadPgnGame(gamePosition,
                          "[White \"Morphy\"]\n[Site \"Paris\"]\n[PlyCount \"3\"]\n[Termination \"normal\"]\n1. e4 "
                          "{best} e5 $1 2. Nf3 {solid} 1-0",
                          error),
              BLACK)
        << error;
    // Kept both as the text to return to when Nf3 is played again and as the input of the load
    // near the end.
    const std::string read = GamePgn(gamePosition, DATE);
    EXPECT_NE(read.find("\n1. e4 {best} 1... e5 $1 2. Nf3 {solid} 1-0\n"), std::string::npos) << read;

    // Taken back, the game is no longer the one read: no result; Nf3 played
    // again, it is.
    TakeBackMove(gamePosition, nullptr);
    std::string pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("[White \"Morphy\"]\n"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Result \"*\"]\n"), std::string::npos) << pgn;
    // PlyCount follows the moves on the board, from 3 down to 2, while Termination goes away
    // together with the result.
    EXPECT_NE(pgn.find("[PlyCount \"2\"]\n"), std::string::npos) << pgn;
    EXPECT_EQ(pgn.find("Termination"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("\n1. e4 {best} 1... e5 $1 *\n"), std::string::npos) << pgn;
    PlayMoves({"g1f3"});
    // The full text comes back, result and {solid} included, so taking the move back had only
    // hidden the notes.
    EXPECT_EQ(GamePgn(gamePosition, DATE), read);

    // Played on differently: the notes of the moves in common stay.
    TakeBackMove(gamePosition, nullptr);
    // The third move now differs from the one read. Its comment and the result don't apply, but
    // the tags and the notes of the first two moves do.
    PlayMoves({"b1c3", "b8c6"});
    pgn = GamePgn(gamePosition, DATE);
    EXPECT_NE(pgn.find("[Site \"Paris\"]\n"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("\n1. e4 {best} 1... e5 $1 2. Nc3 Nc6 *\n"), std::string::npos) << pgn;

    // A new game with the same moves, and the game saved in the program's
    // own format and loaded, are the program's own games.
    StartNewGame(nullptr);
    // The same three moves follow, which would match the notes of the game read if these were
    // still held.
    ForgetReadGame();
    PlayMoves({"e2e4", "e7e5", "g1f3"});
    pgn = GamePgn(gamePosition, DATE);
    EXPECT_EQ(pgn.find("Morphy"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Event \"Casual game\"]\n"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("\n1. e4 e5 2. Nf3 *\n"), std::string::npos) << pgn;

    // The annotated game is loaded again so that there are notes to lose. After the trip through
    // the program's own format the text must equal that of the plain game above.
    ASSERT_GE(LoadPgnGame(gamePosition, read, error), 0) << error;
    const std::string path = TempPath("read.chs");
    SaveGameFile(gamePosition, nullptr, path.c_str());
    ASSERT_EQ(LoadGameFile(gamePosition, nullptr, path.c_str()), 1);
    EXPECT_EQ(GamePgn(gamePosition, DATE), pgn);
}

TEST_F(PgnTest, AnotherProgramsExportKeepsItsTagsClockCommentsAndNags) {
    const std::string text = ReadWholeFile(std::string(CHESS_SOURCE_DIR) + "/tests/game/pgn/club_blitz.pgn");
    std::string error;
    ASSERT_EQ(LoadPgnGame(gamePosition, text, error), BLACK) << error;
    const std::string pgn = GamePgn(gamePosition, DATE);
    // The cut ends just after the blank line, so the comparison covers the complete tag section
    // and nothing of the moves.
    EXPECT_EQ(pgn.substr(0, pgn.find("\n\n") + 2),
              "[Event \"Rated Blitz game\"]\n[Site \"https://example.org/a1b2c3d4\"]\n[Date \"2026.11.02\"]\n"
              "[Round \"?\"]\n[White \"northern_rook\"]\n[Black \"quietbishop\"]\n[Result \"1-0\"]\n"
              "[WhiteElo \"1874\"]\n[BlackElo \"1811\"]\n[TimeControl \"300+0\"]\n[ECO \"C95\"]\n"
              "[Termination \"Normal\"]\n\n");
    std::string movetext = pgn.substr(pgn.find("\n\n") + 2);
    std::replace(movetext.begin(), movetext.end(), '\n', ' ');
    EXPECT_EQ(movetext.substr(0, 93),
              "1. e4 {[%eval 0.18] [%clk 0:05:00]} 1... e5 {[%eval 0.2] [%clk 0:05:00]} 2. Nf3 {[%eval 0.17]");
    EXPECT_NE(movetext.find(" 9... Nb8 $5 {[%eval 0.35] [%clk 0:04:30]} 10. d4 "), std::string::npos) << movetext;
    EXPECT_NE(movetext.find(" 25. Nh2 $4 {[%eval -5.0] [%clk 0:01:20]} 1-0 "), std::string::npos) << movetext;
}

TEST_F(PgnTest, AnEnPassantMarkAfterTheMoveIsNoMove) {
    // Here the second text is only a part to be found, not the whole output. The mark is dropped
    // whether it stands alone or is joined to the move, and a "!" after it still belongs to the
    // move, as $1.
    const AnnotatedPgn texts[] = {
        {"1. e4 a6 2. e5 f5 3. exf6 e.p. Nxf6 *", "\n1. e4 a6 2. e5 f5 3. exf6 Nxf6 *\n"},
        {"1. e4 a6 2. e5 f5 3. exf6e.p. Nxf6 *", "\n1. e4 a6 2. e5 f5 3. exf6 Nxf6 *\n"},
        {"1. e4 a6 2. e5 f5 3. exf6 e.p.! {a comment} Nxf6 *",
         "\n1. e4 a6 2. e5 f5 3. exf6 $1 {a comment} 3... Nxf6 *\n"},
    };
    for (const AnnotatedPgn& c : texts) {
        SCOPED_TRACE(c.read);
        StartNewGame(nullptr);
        std::string error;
        // Three moves by each side were played, so White is to move; the mark counted as a move
        // would have failed the load.
        ASSERT_EQ(LoadPgnGame(gamePosition, c.read, error), WHITE) << error;
        EXPECT_EQ(GameFen(gamePosition), "rnbqkb1r/1pppp1pp/p4n2/8/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 4");
        const std::string pgn = GamePgn(gamePosition, DATE);
        EXPECT_NE(pgn.find(c.written), std::string::npos) << pgn;
    }
}

struct BadPgn {
    const char* text;
    // Only a part of the message has to match, so the wording around it may change.
    const char* reason;
};

// The reasons give the move in PGN numbering, which follows a FEN tag: from a start at move 9 with
// Black to move, the last move read is "10... Kc6". In the game that ends in mate, a further move
// is refused as well.
const BadPgn badPgns[] = {
    {"1. e4 e5 2. Nf5 *", "move 2. Nf5: it is not a legal move here"},
    {"1. e4 e5 2. Nf3 Nf5", "move 2... Nf5: it is not a legal move here"},
    {"1. e4 {never closed", "a comment \"{\" is not closed after move 1. e4"},
    {"[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 9\"]\n9... Kd7 10. Rh7+ Kc6 (", "not closed after move 10... Kc6"},
    {"1. e4 (1. d4 d5 2. c4", "variation"},
    {"1. e4 ) e5", "variation"},
    {"[Event \"x\"\n1. e4", "tag"},
    {"[Event \"x]\n1. e4", "tag"},
    {"[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n*", "FEN tag"},
    {"1. e4 } e5", "stray"},
    {"   \r\n ", "no game"},
    {"1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# Ke7 *", "move 4... Ke7"},
    {"1. e4 e5 2. xx", "move 2. xx"},
};

TEST_F(PgnTest, RefusesMalformedGamesNamingTheMoveAndChangesNothing) {
    // Some moves are played first, so that a load which reset the board to the start would be
    // noticed.
    PlayMoves({"d2d4", "d7d5", "c2c4"});
    const GameSnapshot before = TakeSnapshot();
    const std::string fen = GameFen(gamePosition);
    for (const BadPgn& bad : badPgns) {
        SCOPED_TRACE(bad.text);
        std::string error;
        EXPECT_EQ(LoadPgnGame(gamePosition, bad.text, error), -1);
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
        // Several texts fail only after good moves were read, so this shows that those moves don't
        // stay on the board. The snapshot is taken once, before the loop, and so also catches
        // damage that adds up.
        ExpectSameGame(before, TakeSnapshot());
        EXPECT_EQ(GameFen(gamePosition), fen);
    }
}
TEST_F(PgnTest, FilesAreWrittenAndReadBackAndABadFileSaysWhereItFailed) {
    PlayMoves({"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4"});
    const std::vector<int> before = BoardAndMoves();
    const std::string path = TempPath("game.pgn");
    SavePgnFile(gamePosition, nullptr, path.c_str());
    EXPECT_TRUE(headless.boxes.empty());
    EXPECT_NE(ReadWholeFile(path).find("1. e4 c5 2. Nf3 d6 3. d4 cxd4 *"), std::string::npos);
    StartNewGame(nullptr);
    // Clears the recorded boxes and refreshes, so that the single refresh expected below comes
    // from the load alone.
    ResetHeadless();
    // The file functions return 1 or 0, unlike LoadPgnGame, which returns the side to move or -1.
    ASSERT_EQ(LoadPgnFile(gamePosition, nullptr, path.c_str(), nullptr), 1);
    EXPECT_EQ(BoardAndMoves(), before);
    EXPECT_EQ(headless.fullRefreshes, 1);

    const std::string bad = TempPath("bad.pgn");
    WriteWholeFile(bad, "[Event \"x\"]\r\n\r\n1. e4 e5 2. Ke3 *\r\n");
    const GameSnapshot kept = TakeSnapshot();
    ResetHeadless();
    EXPECT_EQ(LoadPgnFile(gamePosition, nullptr, bad.c_str(), nullptr), 0);
    ASSERT_EQ(headless.boxes.size(), 1u);
    // The box shows the reason given by the reader, between a fixed opening and a full stop.
    EXPECT_EQ(headless.boxes[0], "This game cannot be read: move 2. Ke3: it is not a legal move here.");
    ExpectSameGame(kept, TakeSnapshot());

    ResetHeadless();
    EXPECT_EQ(LoadPgnFile(gamePosition, nullptr, TempPath("missing.pgn").c_str(), nullptr), 0);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], "This game cannot be read: the file cannot be opened.");
    ExpectSameGame(kept, TakeSnapshot());

    // The extension counts in either case, but it needs its dot: "pgn" alone is only a name.
    EXPECT_TRUE(IsPgnFileName("C:\\games\\A.PGN"));
    EXPECT_FALSE(IsPgnFileName("game.chs"));
    EXPECT_FALSE(IsPgnFileName("pgn"));
}
}  // namespace
