// A whole number kept in chess.ini, read from its text and written back.
// Portable code, so that the reader is also fuzzed natively.
#pragma once

// One to five decimal digits and nothing else, with a leading '-' only where
// low is negative, within low..high: true with the value. Anything else
// (blanks, '+', a hexadecimal prefix) is false and leaves value untouched.
bool ReadIniNumber(const char* text, int low, int high, int& value);
// The text ReadIniNumber reads back: plain decimal, '-' when negative.
void FormatIniNumber(int value, char* text, int size);
