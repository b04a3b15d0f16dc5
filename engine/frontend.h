// Services the engine and the game record ask of the front end. The Win32
// program implements them in ui/; the headless implementation in headless/
// serves chess-engine and the tests and records what it was asked.
#pragma once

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

// How a reported line's score stands: its iteration is complete, a root move
// has just improved on the best inside the iteration, or the move failed
// high and the score is only a lower bound.
enum class LineBound { Complete, Improved, Lower };

// One report of the search's line: the iteration's depth, the bound, the
// score for the side to move in the search's own scale, the nodes and the
// milliseconds since the search began, and the line as move codes from
// moves[1] up to NO_MOVE (a promotion carries its piece, see LineMove).
struct SearchLine {
    int depth;
    LineBound bound;
    int score;
    int64_t nodes;
    int64_t elapsedMs;
    const Move* moves;
};
// Called by the search's reporting while the statistics are shown; each
// front end writes its own text from it.
void ShowSearchLine(const SearchLine& line);

// The search's message pump: removes and dispatches one waiting message and
// returns 1, or returns 0 when none is waiting. The search calls it for every
// move it searches; it may look at the queue less often.
int PumpOneMessage();
// 0 once the main window has been destroyed.
int WindowAlive();
// Ends the process at once (the window is gone during a search).
[[noreturn]] void EndProcess(int exitCode);

// The drive and directory of the program file, with the trailing separator.
void ProgramFolder(char* buffer, int size);

// Opens a file named in UTF-8 as std::fopen does; the Windows program
// reaches any name and length of path the system allows.
std::FILE* OpenNamedFile(const char* fileName, const char* mode);
