// The games of a PGN file found by their tag sections, and the tags a list
// to pick from shows.
#include <gtest/gtest.h>

#include "game/pgn_games.h"

namespace {

// Cuts the text at the ranges of the scan, where end is one past the last byte of a game, so a
// wrong boundary shows up as a wrong string.
std::vector<std::string> GameTexts(const std::string& text) {
    std::vector<std::string> texts;
    for (const PgnGameTags& game : ScanPgnGames(text)) texts.push_back(text.substr(game.begin, game.end - game.begin));
    return texts;
}

TEST(PgnGamesTest, EachTagSectionAfterMovesStartsAGame) {
    // The bytes C3 AB are one UTF-8 letter and must come through in the tag unchanged.
    const std::string first = "[Event \"Club\"]\r\n[White \"Anna\"]\r\n[Black \"Zo\xC3\xAB\"]\r\n[Result \"1-0\"]\r\n"
                              "[Date \"2026.01.02\"]\r\n\r\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\r\n\r\n";
    // A bracket opening a line inside a comment, a ';' comment with a brace.
    const std::string second = "[White \"O\\\"Neil \\\\ Co\"]\n\n1. d4 {a long note\n[Note \"a tag in a comment\"] still the note}\n"
                               "d5 ; a { that opens nothing\n2. c4 *\n";
    const std::string third = "[Event \"Last\"]\n[Black \"B\"]\n\n*";
    const std::vector<PgnGameTags> games = ScanPgnGames(first + second + third);
    ASSERT_EQ(games.size(), 3u);
    // The three parts are joined without a separator, so this also proves that the ranges leave no
    // gap: the blank lines after a result belong to the game before them.
    EXPECT_EQ(GameTexts(first + second + third), (std::vector<std::string>{first, second, third}));
    EXPECT_EQ(games[0].white, "Anna");
    EXPECT_EQ(games[0].black, "Zo\xC3\xAB");
    EXPECT_EQ(games[0].result, "1-0");
    EXPECT_EQ(games[0].date, "2026.01.02");
    EXPECT_EQ(games[0].event, "Club");
    EXPECT_EQ(games[1].white, "O\"Neil \\ Co");
    // A tag the game lacks leaves its field empty, not filled from the game before.
    EXPECT_EQ(games[1].event, "");
    EXPECT_EQ(games[2].event, "Last");
    EXPECT_EQ(games[2].black, "B");
}

// White space alone is no game, while moves without tags, or tags without moves, count as one.
TEST(PgnGamesTest, TextsWithoutTagsOrGames) {
    const struct {
        const char* text;
        size_t games;
    } cases[] = {{"", 0},
                 {"\n\n  \r\n", 0},
                 {"1. e4 e5 *\n", 1},
                 {"% an escape line\n1. e4 *\n", 1},
                 {"1. e4 *\n\n[Event \"x\"]\n\n1. d4 *\n", 2},
                 {"[Event \"only tags\"]\n", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<PgnGameTags> games = ScanPgnGames(c.text);
        ASSERT_EQ(games.size(), c.games);
        // back() needs at least one game; the last one reaches the end of the text, trailing line
        // ends included.
        if (!games.empty()) {
            EXPECT_EQ(games.back().end, std::string(c.text).size());
        }
    }
}

}  // namespace
