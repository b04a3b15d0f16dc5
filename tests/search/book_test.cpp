// The opening book: the file format, safe reading of bad files, the choice of
// a book move, and our own book file.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/position/attack.h"
#include "engine/position/fen.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/book.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "search_support.h"

namespace {
// The lines of the loaded book in file order, as coordinate texts.
std::vector<std::string> BookTexts() {
    // The list is walked from bookLines, which holds the line loaded last, so putting each text at
    // the front turns the order round to that of the file.
    std::vector<std::string> lines;
    for (const BookLine* line = bookLines; line; line = line->next) {
        std::string text;
        // The moves of a line are ended by NO_MOVE, not by a stored count. A position is then a
        // text such as "e2e4 e7e5", with single spaces, whatever spacing the file had.
        for (const Move* move = line->moves; *move != NO_MOVE; move++)
            text += (text.empty() ? "" : " ") + MoveName(*move);
        lines.insert(lines.begin(), text);
    }
    return lines;
}

// The room the loaded lines should take: 8 bytes a line and 4 a move, counting the closing NO_MOVE
// as a move. A move text with its space is 5 characters, so "e2e4 e7e5" gives (9 + 1) / 5 = 2
// moves, and 8 + 4 * 3 = 20 bytes.
int BookBytes(const std::vector<std::string>& lines) {
    int bytes = 0;
    for (const std::string& line : lines) bytes += 8 + 4 * (static_cast<int>(line.size() + 1) / 5 + 1);
    return bytes;
}

std::string Repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; i++) result += text;
    return result;
}

// One book file and the lines that should survive loading it. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct FormatCase {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
};

class BookFormatTest : public SearchTest, public ::testing::WithParamInterface<FormatCase> {};

// What is loaded, and that a bad line is dropped without a message and
// without harm to the lines around it.
TEST_P(BookFormatTest, LoadsTheCompleteLines) {
    LoadBook(GetParam().file);
    EXPECT_EQ(BookTexts(), GetParam().lines);
    // A dropped line must also give back its room: bytes left over from a half-read line would
    // show here even when the list itself is right.
    EXPECT_EQ(bookUsed, BookBytes(GetParam().lines));
    EXPECT_TRUE(headless.boxes.empty());
}

// A well-formed line with the empty text line that ends it. Set before or after a bad line, it
// shows that the loader picks up again correctly.
const std::string GOOD = "d2d4 d7d5\n\n";
// Four moves that bring the knights home again, with a trailing space so that copies can be
// joined. 24 copies and three more moves make 99, the longest line the cases expect to load; 25
// copies make 100, and that line is dropped.
const std::string KNIGHT_DANCE = "g1f3 g8f6 f3g1 f6g8 ";

// A line counts once something ends it: an empty text line, a comment or a single character. Moves
// still open at the end of the file are dropped. Castling takes its squares from whose turn it is,
// so o-o as the sixth move is e8g8 and as the seventh e1g1. The loader checks form, not legality:
// e7e8 loads as a first move.
INSTANTIATE_TEST_SUITE_P(
    Files, BookFormatTest,
    ::testing::Values(
        FormatCase{"Plain", "e2e4 e7e5 g1f3\n\n" + GOOD, {"e2e4 e7e5 g1f3", "d2d4 d7d5"}},
        FormatCase{"OverSeveralTextLines", "e2e4   e7e5\ng1f3\n\n", {"e2e4 e7e5 g1f3"}},
        FormatCase{"BlackCastlesAsSixthMove", "e2e4 e7e5 g1f3 g8f6 f1c4 o-o\n\n", {"e2e4 e7e5 g1f3 g8f6 f1c4 e8g8"}},
        FormatCase{"WhiteCastlesLong",
                   "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 o-o-o\n\n",
                   {"d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1"}},
        FormatCase{"PromotionLetterIgnored", "e7e8q\n\n", {"e7e8"}},
        FormatCase{"CommentEndsALine", "e2e4 e7e5\n! a comment\nd2d4 d7d5\n; another\n", {"e2e4 e7e5", "d2d4 d7d5"}},
        FormatCase{"CommentOnTheLastTextLineEndsALine", "e2e4 e7e5\n; the end", {"e2e4 e7e5"}},
        FormatCase{"OneWordCommentAtTheEndOfTheFile", "e2e4 e7e5\n;end", {"e2e4 e7e5"}},
        FormatCase{"ExclamationCommentAtTheEndOfTheFile", "d2d4 d7d5\n!", {"d2d4 d7d5"}},
        FormatCase{"OneCharacterAtTheEndOfTheFile", "d2d4 d7d5\nx", {"d2d4 d7d5"}},
        FormatCase{"OneCharacterEndsALine", "e2e4 e7e5 x rest of the text line\nd2d4\n\n", {"e2e4 e7e5", "d2d4"}},
        FormatCase{"WindowsLineEnds", "e2e4 e7e5\r\n\r\n", {"e2e4 e7e5"}},
        FormatCase{"WindowsLineEndAfterCastling",
                   "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 o-o\r\n\r\n",
                   {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1"}},
        FormatCase{"LastLineNotEnded", GOOD + "e2e4 e7e5\n", {"d2d4 d7d5"}},
        FormatCase{"LastMoveAtEndOfFile", GOOD + "e2e4", {"d2d4 d7d5"}}, FormatCase{"Empty", "", {}},
        FormatCase{"OffBoardRank", "e2e9 e7e5\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"OffBoardFile", "e2e4 i7i5\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"UpperCase", "E2E4\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"TwoCharacters", "e2e4 e5\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"PieceLetters", "e2e4 e5 Nf3\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"BadCastling", "e2e4 o-x\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"NullMove", "e2e2\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"OverlongToken", "e2e4 " + std::string(300, 'e') + " e7e5\n\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"OverlongCommentIsAComment", "!" + std::string(300, 'c') + "\n" + GOOD, {"d2d4 d7d5"}},
        FormatCase{"NinetyNineMoves",
                   Repeated(KNIGHT_DANCE, 24) + "g1f3 g8f6 f3g1\n\n",
                   {Repeated(KNIGHT_DANCE, 24) + "g1f3 g8f6 f3g1"}},
        FormatCase{"HundredMoves", Repeated(KNIGHT_DANCE, 25) + "\n" + GOOD, {"d2d4 d7d5"}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(SearchTest, AMissingBookIsReported) {
    SetHeadlessProgramFolder("/nonexistent-folder/");
    LoadOpeningBook(nullptr);
    EXPECT_EQ(bookLines, nullptr);
    // The count is asserted first, since reading boxIds[0] from an empty vector would be
    // undefined.
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_BOOK_NOT_FOUND);
}

TEST_F(SearchTest, ABookTooLargeForTheAreaIsDroppedWhole) {
    // 20 bytes a line: 1638 lines fit, the next one does not.
    LoadBook(Repeated("e2e4 e7e5\n\n", 1638));
    // 1638 lines fill 32760 bytes; one more would bring it to 32780.
    EXPECT_EQ(bookUsed, 1638 * 20);
    EXPECT_TRUE(headless.boxes.empty());
    LoadBook(Repeated("e2e4 e7e5\n\n", 1639));
    // The lines that did fit are not kept: list, area and count are all back to nothing.
    EXPECT_EQ(bookLines, nullptr);
    EXPECT_EQ(bookArea, nullptr);
    EXPECT_EQ(bookUsed, 0);
    ASSERT_EQ(headless.boxIds.size(), 1u);
    EXPECT_EQ(headless.boxIds[0], IDS_BOOK_TOO_LARGE);
}

TEST_F(SearchTest, TheComputerPicksAnOfferedMoveWithoutSearching) {
    LoadBook("e2e4 e7e5\n\nd2d4 d7d5\n\n");
    Think(5);
    // The game list counts from 1, so entry 1 is the first move of the game.
    const std::string played = MoveName(gamePosition.gameList[1].move);
    ASSERT_TRUE(played == "e2e4" || played == "d2d4") << played;
    // The hint must come from the same line as the move played, not from the other line.
    EXPECT_EQ(MoveName(hintMove), played == "e2e4" ? "e7e5" : "d7d5");
    // Zero depth and zero nodes are how a book move is told from a searched one.
    EXPECT_EQ(gameSearch.depth, 0);
    EXPECT_EQ(gamePosition.gameList[1].depth, 0);
    EXPECT_EQ(gameSearch.nodeCount, 0);
    EXPECT_NE(bookLines, nullptr);
}

TEST_F(SearchTest, TheBookIsLeftForGoodOnceItHasNoMove) {
    LoadBook("e2e4 e7e5 g1f3\n\n");
    PlayMoves("e2e4");
    Think(3);
    EXPECT_EQ(MoveName(gamePosition.gameList[2].move), "e7e5");
    EXPECT_EQ(MoveName(hintMove), "g1f3");
    EXPECT_EQ(gameSearch.nodeCount, 0);
    // This leaves the only line, which expected g1f3. The next Think finds no book move, frees the
    // book and searches for the reply itself.
    PlayMoves("d2d4");
    Think(3);
    EXPECT_EQ(bookLines, nullptr);
    EXPECT_GT(gameSearch.nodeCount, 0);
    EXPECT_EQ(gamePosition.movesPlayed, 4);
}

// The hint is compared just when the book is kept. bookKept has to be exactly 0 or 1, because a
// bool is compared with it as a number.
struct EndCase {
    const char* book;
    Move hint;
    int bookKept;
};

class BookEndTest : public SearchTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BookEndTest, TheEndOfALine) {
    LoadBook(GetParam().book);
    PlayMoves("e2e4");
    Think(2);
    // A reply is played in both cases, from the book or, once that is freed, by the search.
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(bookLines != nullptr, GetParam().bookKept);
    if (GetParam().bookKept) {
        EXPECT_EQ(hintMove, GetParam().hint);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BookEndTest,
                         // The offered move ends the line: no prediction. A line
                         // used up offers nothing that can be played.
                         ::testing::Values(EndCase{"e2e4 e7e5\n\n", NO_MOVE, 1}, EndCase{"e2e4\n\n", NO_MOVE, 0}));

TEST_F(SearchTest, ABookMoveIllegalInTheGameIsNeverPlayed) {
    // The line is well formed and loads, but its second move would have Black move from e2, which
    // is empty by then.
    LoadBook("e2e4 e2e4\n\n");
    PlayMoves("e2e4");
    Think(2);
    EXPECT_EQ(bookLines, nullptr);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_NE(MoveName(gamePosition.gameList[2].move), "e2e4");
}

TEST_F(SearchTest, ANewGameLoadsTheBookAgain) {
    LoadBook(GOOD);
    FreeOpeningBook();
    EXPECT_EQ(bookLines, nullptr);
    LoadOpeningBook(nullptr);
    EXPECT_EQ(BookTexts(), std::vector<std::string>{"d2d4 d7d5"});
}

// Every line of our book is a game of legal moves from the initial position.
TEST_F(SearchTest, OurBookHoldsOnlyLegalLines) {
    SetHeadlessProgramFolder(CHESS_SOURCE_DIR "/resources/");
    LoadOpeningBook(nullptr);
    EXPECT_TRUE(headless.boxes.empty());
    const std::vector<std::string> lines = BookTexts();
    // Without a lower bound, a book that loaded nothing would pass the loop below untested.
    EXPECT_GE(lines.size(), 200u);
    EXPECT_LT(bookUsed, BOOK_AREA_SIZE * 3 / 4) << "keep room to spare in the area";
    for (const std::string& line : lines) {
        SetUpPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        std::istringstream stream(line);
        for (std::string move; stream >> move;) {
            // Moves are generated into the tree from plyStart[1] on, and plyStart[2] then marks
            // their end, which bounds the loop below.
            gameSearch.tree.plyStart[1] = 0;
            GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, sideToMove, 1);
            int legal = 0;
            for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2] && !legal; i++) {
                const MoveNode node = gameSearch.tree.nodes[i];
                if (MakeMove(node.from, node.to) != MoveOf(move.c_str())) continue;
                UndoValues undo;
                int increment;
                ApplyMove(gamePosition, sideToMove, node, undo, increment);
                // The generated moves may leave the mover's own king attacked, so the move is made
                // first and the king's square, entry 0 of the piece list, tested afterwards.
                // sideToMove is still the mover here.
                legal =
                    !IsSquareAttacked(gamePosition, gamePosition.pieceSquares[sideToMove][0], otherSide[sideToMove]);
                // A legal move stays on the board, as the next text is read from the position
                // after it.
                if (!legal) RetractMove(gamePosition, sideToMove, node, undo);
            }
            ASSERT_TRUE(legal) << move << " in: " << line;
            sideToMove = otherSide[sideToMove];
        }
    }
    // The same line twice would only skew the choice.
    std::vector<std::string> sorted = lines;
    // Sorting puts equal lines side by side, the one arrangement in which adjacent_find sees every
    // duplicate.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}
}  // namespace
