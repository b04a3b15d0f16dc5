// What the command handlers of chess-engine share: the game the engine keeps,
// the replies, and the command reader that a running search can poll.
#pragma once

#include <string>
#include <vector>

using Words = std::vector<std::string>;

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The colour to move in the engine's game.
extern int sideToMove;
// Set by "quit"; the main loop, and a running search, end on it.
extern int quitRequested;

// Writes one line to the GUI and flushes it.
void SendLine(const std::string& text);
// "info string <text>": how a command that could not be carried out is answered.
void SendInfo(const std::string& text);

// Reads one command line without its line end. Returns 1 with a line, 0 when
// wait is 0 and no whole line has arrived yet, -1 at the end of the input.
int ReadCommandLine(std::string& line, int wait);
// Splits a line into words and runs its command from the table.
void DispatchCommand(const std::string& line);

// Sets up the FEN position as the engine's game, scored as if no other had
// come before; returns the side to move, or -1 with the reason.
int SetEnginePosition(const char* fen, std::string& error);

// Plays one move in coordinate form (e2e4, e7e8q) in the engine's game, or
// returns 0 with the reason and leaves the game as it was.
int PlayCoordinateMove(const std::string& text, std::string& error);
// The coordinate form of a move of the Tree, with its promotion letter.
std::string CoordinateMove(int from, int to, int flags);
