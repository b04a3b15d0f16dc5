// What the command handlers of chess-engine share: the game the engine keeps,
// the replies, and the command reader that a running search or a long command
// polls.
#pragma once

#include <string>
#include <vector>

#include "../engine/position/board.h"
#include "../engine/position/fen.h"
#include "../engine/position/move_input.h"

using Words = std::vector<std::string>;

// The colour to move in the engine's game.
extern int sideToMove;
// Set by "quit"; the main loop, and a running search, end on it.
extern int quitRequested;

// Writes one line to the GUI and flushes it.
void SendLine(const std::string& text);
// "info string <text>": how a command that could not be carried out is answered.
void SendInfo(const std::string& text);

// Starts the thread that reads standard input into the queue of command lines.
void StartInputReader();
// Takes the next command line, without its line end. Returns 1 with a line,
// 0 when wait is 0 and no whole line is waiting, -1 at the end of the input.
int ReadCommandLine(std::string& line, int wait);
// Puts lines back at the front of the queue, to be read again in this order.
void ReturnCommandLines(const std::vector<std::string>& lines);
// Splits one line into words and runs its command from the table.
void DispatchCommand(const std::string& line);

// game.cpp: the position the GUI last set, as FEN and moves.
struct GameRecord {
    std::string fen;
    std::vector<std::string> moves;
};
// Sets up the FEN position as the engine's game, scored as if no other had
// come before; returns the side to move, or -1 with the reason.
int SetEnginePosition(const char* fen, std::string& error);
// Sets up the record's position; on a bad FEN or move returns 0 with the
// reason, which names the bad text, and leaves a partial game behind.
int SetUpGame(const GameRecord& record, std::string& error);
// The last position set without error, and whether its game starts at the
// initial position with every move still in the Game List.
extern GameRecord currentGame;
bool GameFromInitialPosition();
// Sets the last good position up again (after a search played its move).
void RestoreGame();
// The legal move of the side to move that the input names; false for none.
bool FindLegalMove(const MoveInput& input, MoveNode& found);
// The same in another position, for side to move there.
bool FindLegalMove(Position& pos, int side, const MoveInput& input, MoveNode& found);
// The legal move a coordinate text (e2e4, e7e8n) names for the side to move;
// false with the reason ("malformed move e2", "illegal move e2e5").
bool ReadLegalMove(const std::string& text, MoveNode& found, std::string& error);
// The coordinate form of a move (e2e4, e7e8n).
std::string CoordinateMove(int from, int to, int flags);

// busy.cpp: the input while a search or a long command runs.
// Set by stop (or the end of the input) for the work running when it arrived.
extern int stopWanted;
// Set by quit during a search, which then ends the process at once.
extern int quitDuringSearch;
// Starts a piece of work, a search or not: nothing stops it yet, nothing
// waits behind it.
void BeginBusy(bool search);
// Handles what has arrived: stop, ponderhit, isready and quit act at once;
// any other line, and everything after a line that starts work of its own,
// waits for the end of the work. A position or new work ends a search first.
void PollWhileBusy();
// Blocks on the input until stop, ponderhit or quit releases a search that
// must wait for them.
void WaitWhileBusy(const bool& waiting);
// Ends the work: the lines that waited go back to the input queue.
void EndBusy();
