// The play options kept from one run to the next: the [Play] section of
// chess.ini, read and written through the front end's profile calls.
#pragma once

constexpr const char* PLAY_SECTION = "Play";

// Reads the text of key into text (size bytes with the terminator); false
// when the key is missing.
using ReadPlayText = bool (*)(const char* key, char* text, int size);
using WritePlayText = void (*)(const char* key, const char* text);

// Takes every value that reads as valid; a missing or bad one keeps what is
// in force. Afterwards the clocks start a new period under the time control read.
void ReadPlaySettings(ReadPlayText read);
void WritePlaySettings(WritePlayText write);

// The threads of level Master's search in the window: all cores but one unless
// the user chose another number (THREADS_MIN..THREADS_MAX).
extern int masterThreads;
int DefaultMasterThreads();

// The level as chess.ini and the status line write it: "Master", "Full" or the rating.
void FormatLevel(int rating, char* text, int size);
// The rating of a level's text; false (rating untouched) for anything else.
bool ParseLevel(const char* text, int& rating);
