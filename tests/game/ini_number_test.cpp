// The whole numbers of chess.ini: the texts read, the texts refused, and
// what is written reads back.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/ini_number.h"

namespace {
// Lies outside every range used below, so it can mark both a refused text and a value that was
// never written.
constexpr int UNTOUCHED = INT_MIN;
}  // namespace

// Length counts as well as range: 100000 is refused within 0 to 999999, while 99999 and 007 are
// read.
TEST(IniNumber, ReadsPlainDecimalsWithinTheRange) {
    const struct {
        const char* text;
        int low, high;
        int expected;  // UNTOUCHED: refused
    } cases[] = {
        {"0", 0, 1, 0},
        {"1", 0, 1, 1},
        {"2", 0, 1, UNTOUCHED},
        {"007", 0, 9, 7},
        {"99999", 0, 99999, 99999},
        {"100000", 0, 999999, UNTOUCHED},
        {"", 0, 1, UNTOUCHED},
        {" 1", 0, 1, UNTOUCHED},
        {"1 ", 0, 1, UNTOUCHED},
        {"+1", 0, 1, UNTOUCHED},
        {"0x1", 0, 99, UNTOUCHED},
        // A sign only where the range has negative numbers.
        {"-0", 0, 1, UNTOUCHED},
        {"-5", 0, 9, UNTOUCHED},
        {"-1200", -99999, 99999, -1200},
        {"-99999", -99999, 99999, -99999},
        {"-", -9, 9, UNTOUCHED},
        {"--1", -9, 9, UNTOUCHED},
        {"-10", -9, 9, UNTOUCHED},
        {"-123456", -99999, 99999, UNTOUCHED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        int value = UNTOUCHED;
        EXPECT_EQ(ReadIniNumber(c.text, c.low, c.high, value), c.expected != UNTOUCHED);
        // A refused text must leave the caller's value alone, so UNTOUCHED is expected there.
        EXPECT_EQ(value, c.expected);
    }
}

TEST(IniNumber, WrittenTextsReadBack) {
    // Both ends of the range are included, so the sign and the greatest length are tried together.
    for (int number : {-99999, -1, 0, 7, 1800, 99999}) {
        // The longest text, -99999, needs seven characters with its terminator.
        char text[16];
        FormatIniNumber(number, text, sizeof text);
        int value = UNTOUCHED;
        EXPECT_TRUE(ReadIniNumber(text, -99999, 99999, value)) << text;
        EXPECT_EQ(value, number);
    }
}
