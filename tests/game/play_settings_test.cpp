// The [Play] values of chess.ini: what is written, what is read back, and
// hand-edited values that are refused without harm.
#include <cstring>
#include <map>
#include <string>

#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/level.h"
#include "engine/search/strength.h"
#include "game/game_clock.h"
#include "game/play_settings.h"
#include "game_support.h"

namespace {
// Takes the place of the [Play] section in memory. The settings code gets plain functions as
// callbacks, so they share this map at namespace scope.
std::map<std::string, std::string> file;

// A missing key returns false and leaves the buffer untouched, while an empty value returns true
// with an empty string; the cases below need this difference. Longer values are cut to the
// buffer's size.
bool ReadFromFile(const char* key, char* text, int size) {
    const auto found = file.find(key);
    if (found == file.end()) return false;
    std::snprintf(text, static_cast<size_t>(size), "%s", found->second.c_str());
    return true;
}

void WriteToFile(const char* key, const char* text) { file[key] = text; }

// The settings are globals that outlive a test, so the fixture empties the map before each test
// and puts the usual values back after it, even when an assertion ended the test early.
class PlaySettingsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        file.clear();
    }
    void TearDown() override {
        SetStrengthRating(FULL_STRENGTH);
        options.coordinatesOn = 1;
        options.tcMoves = 60;
        options.tcSeconds = 300;
        options.tcIncrement = 0;
        options.tcOn = 1;
        loseOnTime = 1;
        masterThreads = DefaultMasterThreads();
        ResetTimeControl();
    }
};

TEST_F(PlaySettingsTest, WrittenValuesReadBackIntoANewRun) {
    SetStrengthRating(1200);
    masterThreads = 3;
    options.coordinatesOn = 0;
    options.tcMoves = 40;
    options.tcSeconds = 900;
    WritePlaySettings(WriteToFile);
    // The whole map is compared, so a key written in addition would fail the test too.
    EXPECT_EQ(file, (std::map<std::string, std::string>{{"Level", "1200"},
                                                        {"Threads", "3"},
                                                        {"Coordinates", "0"},
                                                        {"TimeControl", "40/900"},
                                                        {"LoseOnTime", "1"}}));
    // The values are changed away from those written; otherwise a read that did nothing would
    // pass.
    SetStrengthRating(FULL_STRENGTH);
    masterThreads = 1;
    options.coordinatesOn = 1;
    options.tcMoves = 60;
    options.tcSeconds = 300;
    ReadPlaySettings(ReadFromFile);
    EXPECT_EQ(strengthRating, 1200);
    EXPECT_EQ(masterThreads, 3);
    EXPECT_EQ(options.coordinatesOn, 0);
    EXPECT_EQ(options.tcOn, 1);
    // Reading the settings also sets the clocks: 40/900 gives 900 seconds, or 15 minutes, and 40
    // moves to go.
    EXPECT_EQ(clockLeft[WHITE], 15 * 60);
    EXPECT_EQ(movesLeft[BLACK], 40);
}

// One move per period is a fixed time per move, as the time dialog makes it.
TEST_F(PlaySettingsTest, OneMoveAPeriodReadsAsAFixedTimePerMove) {
    file = {{"TimeMoves", "1"}, {"TimeMinutes", "30"}};
    ReadPlaySettings(ReadFromFile);
    EXPECT_EQ(options.tcOn, 0);
    // The old key holds minutes, while the option holds seconds: 30 becomes 1800.
    EXPECT_EQ(options.fixedMoveTime, 30 * 60);
}

TEST_F(PlaySettingsTest, BadValuesKeepWhatIsInForce) {
    // Many values lie just outside a limit: 799 and 2201 around the levels 800 to 2200, 65
    // threads, 1000 moves or an increment of 3601 seconds. Others are numbers with extra
    // characters, such as "1200 " or "+5", which must be refused whole and not read in part.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Level", ""},
        {"Level", "full"},
        {"Level", "799"},
        {"Level", "2201"},
        {"Threads", "0"},
        {"Threads", "65"},
        {"Threads", ""},
        {"Threads", "two"},
        {"Level", "1200 "},
        {"Level", "-1200"},
        {"Level", "0"},
        {"Level", "99999999999"},
        {"Coordinates", "2"},
        {"Coordinates", "yes"},
        {"TimeMoves", "0"},
        {"TimeMoves", "1000"},
        {"TimeMinutes", "0"},
        {"TimeMinutes", "10000"},
        {"TimeMinutes", "+5"},
        {"TimeMoves", "0x10"},
        {"TimeControl", ""},
        {"TimeControl", "300+"},
        {"TimeControl", "+3"},
        {"TimeControl", "0+3"},
        {"TimeControl", "40/"},
        {"TimeControl", "/300"},
        {"TimeControl", "40/300+2"},
        {"TimeControl", "5 + 3"},
        {"TimeControl", "300+3601"},
        {"TimeControl", "1000/60"},
        {"TimeControl", "-"},
        {"TimeControl", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        SetStrengthRating(1400);
        masterThreads = 2;
        options.coordinatesOn = 1;
        // 40 moves in 900 seconds differ from the usual 60 in 300, so falling back to the usual
        // control would be noticed as well.
        options.tcMoves = 40;
        options.tcSeconds = 900;
        // The map holds only the bad key, and all the settings are checked, so a bad value may not
        // disturb the others either.
        file = {{c.key, c.text}};
        ReadPlaySettings(ReadFromFile);
        EXPECT_EQ(strengthRating, 1400);
        EXPECT_EQ(masterThreads, 2);
        EXPECT_EQ(options.coordinatesOn, 1);
        EXPECT_EQ(options.tcMoves, 40);
        EXPECT_EQ(options.tcSeconds, 900);
    }
}

// The control as PGN writes it; the keys of earlier versions still read,
// and TimeControl, written after them, holds over them.
TEST_F(PlaySettingsTest, TimeControlTexts) {
    // Zero moves means that the time is for the whole game. "1/60" is a fixed time per move, so
    // tcOn is 0 and no clock is loaded. Where old and new keys are both present, "180+2" wins over
    // 20 moves in 30 minutes.
    const struct {
        std::map<std::string, std::string> file;
        int moves, seconds, increment, tcOn;
        const char* written;
    } cases[] = {
        {{{"TimeControl", "300+3"}}, 0, 300, 3, 1, "300+3"},
        {{{"TimeControl", "20"}}, 0, 20, 0, 1, "20"},
        {{{"TimeControl", "20+0"}}, 0, 20, 0, 1, "20"},
        {{{"TimeControl", "40/300"}}, 40, 300, 0, 1, "40/300"},
        {{{"TimeControl", "1/60"}}, 1, 60, 0, 0, "1/60"},
        {{{"TimeMoves", "20"}, {"TimeMinutes", "30"}}, 20, 1800, 0, 1, "20/1800"},
        {{{"TimeMoves", "20"}, {"TimeMinutes", "30"}, {"TimeControl", "180+2"}}, 0, 180, 2, 1, "180+2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        options.tcMoves = 60;
        options.tcSeconds = 300;
        // Starting from an increment of 5 shows that a control without one, such as "40/300", sets
        // it to 0.
        options.tcIncrement = 5;
        file = c.file;
        ReadPlaySettings(ReadFromFile);
        EXPECT_EQ(options.tcMoves, c.moves);
        EXPECT_EQ(options.tcSeconds, c.seconds);
        EXPECT_EQ(options.tcIncrement, c.increment);
        EXPECT_EQ(options.tcOn, c.tcOn);
        EXPECT_EQ(clockLeft[WHITE], c.tcOn ? c.seconds : 0);
        // The old keys must go first, or the count of TimeMoves below would find the one that was
        // read.
        file.clear();
        WritePlaySettings(WriteToFile);
        EXPECT_EQ(file["TimeControl"], c.written);
        EXPECT_EQ(file.count("TimeMoves"), 0u);
    }
    options.tcIncrement = 0;
}

TEST_F(PlaySettingsTest, LoseOnTimeIsKept) {
    file = {{"LoseOnTime", "0"}};
    ReadPlaySettings(ReadFromFile);
    EXPECT_EQ(loseOnTime, 0);
    // Only 0 and 1 are accepted. The value in force is 0 here, so a 2 taken as true would show.
    file = {{"LoseOnTime", "2"}};
    ReadPlaySettings(ReadFromFile);
    EXPECT_EQ(loseOnTime, 0);
    loseOnTime = 1;
    WritePlaySettings(WriteToFile);
    EXPECT_EQ(file["LoseOnTime"], "1");
}

TEST_F(PlaySettingsTest, LevelTextsBothWays) {
    char text[16];
    FormatLevel(FULL_STRENGTH, text, sizeof text);
    EXPECT_STREQ(text, "Full");
    FormatLevel(STRENGTH_MIN_RATING, text, sizeof text);
    EXPECT_STREQ(text, "800");
    int rating = 1000;
    EXPECT_TRUE(ParseLevel("Full", rating));
    EXPECT_EQ(rating, FULL_STRENGTH);
    EXPECT_TRUE(ParseLevel("1800", rating));
    EXPECT_EQ(rating, 1800);
    EXPECT_TRUE(ParseLevel("2200", rating));
    EXPECT_EQ(rating, 2200);
    FormatLevel(MASTER_LEVEL, text, sizeof text);
    EXPECT_STREQ(text, "Master");
    EXPECT_TRUE(ParseLevel("Master", rating));
    EXPECT_EQ(rating, MASTER_LEVEL);
    // The names are case-sensitive, and a failed parse leaves the rating as it was.
    EXPECT_FALSE(ParseLevel("master", rating));
    EXPECT_EQ(rating, MASTER_LEVEL);
}
}  // namespace
