/*
 * Converts whole numbers to and from their decimal text; the number is built in a local and
 * reaches the caller only after the syntax and range checks pass.
 */
#include "ini_number.h"

#include <cstdio>
#include <cstring>

namespace {
// Five digits hold any screen coordinate and every count the file keeps.
constexpr size_t MOST_DIGITS = 5;
}  // namespace

bool ReadIniNumber(const char* text, int low, int high, int& value) {
    const bool negative = low < 0 && text[0] == '-';
    const char* digits = negative ? text + 1 : text;
    const size_t length = std::strlen(digits);
    // The digit limit comes before the conversion: the sum below is at most 99999, so it cannot
    // overflow an int.
    if (length == 0 || length > MOST_DIGITS || std::strspn(digits, "0123456789") != length) return false;
    int number = 0;
    for (size_t i = 0; i < length; i++) number = number * 10 + (digits[i] - '0');
    if (negative) number = -number;
    if (number < low || number > high) return false;
    value = number;
    return true;
}

void FormatIniNumber(int value, char* text, int size) { std::snprintf(text, static_cast<size_t>(size), "%d", value); }
