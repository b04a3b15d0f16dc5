// Services the engine and the game record ask of the front end. The Win32
// program implements them in ui/; the headless implementation in headless/
// serves chess-engine and the tests and records what it was asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "position/board.h"

// The main window, opaque to the core.
using WindowHandle = void*;

// Status windows the core writes into (control ids of the main window).
constexpr int STATUS_COMPUTER_SIDE = 1000;
constexpr int STATUS_TURN = 1001;
constexpr int STATUS_COMPUTER_MOVE = 1003;
constexpr int STATUS_COMPUTER_CLOCK = 1010;
constexpr int STATUS_USER_CLOCK = 1011;

// Copies the position into the display copy and repaints: the whole board
// when full is non-zero, else the squares of the move from/to with flags.
void RefreshBoard(WindowHandle window, int from, int to, int full, int flags);

// Message boxes captioned "Chess" with the warning icon and an OK button.
// StringBox shows string-table texts by number; WarnBox a given text.
int StringBox(WindowHandle window, int textId, int captionId);
int WarnBox(WindowHandle window, const char* text);

// The two status lines kept from the play options and clocks.
void ShowComputerSide();
void ShowTurn();

// Sets the text of one of the main window's status windows.
void SetStatusText(int controlId, const char* text);

// The modeless statistics window: whether it is open, writing one of its
// fields, and closing it (a new game does).
int StatsWindowOpen();
void SetStatsText(int controlId, const char* text);
void CloseStatsWindow(WindowHandle window);

// Writes a line the search reported, its moves played from root, into the
// statistics (see engine/search/report.h).
struct SearchLine;
void ShowSearchLine(const Position& root, const SearchLine& line);

// The drive and directory of the program file, with the trailing separator.
void ProgramFolder(char* buffer, int size);

// Opens a file named in UTF-8 as std::fopen does; the Windows program
// reaches any name and length of path the system allows.
std::FILE* OpenNamedFile(const char* fileName, const char* mode);

// A hint that the block (a table searched at random) be kept on large pages
// where the system offers them without privileges, so that its look-ups miss
// the address cache less; nothing happens where it does not.
void AdviseLargePages(void* block, std::size_t bytes);
