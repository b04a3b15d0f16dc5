// The turn protocol: the user's and the computer's turns as messages the main
// window posts to itself, each handled to its end before the next is taken.
#pragma once

#include <windows.h>

#include "game/verdict.h"
#include "turn_state.h"

// Every turn message is posted through here, so that it is counted.
void PostTurnMessage(HWND window, UINT message);
// Forgets the turn state of a previous window.
void ResetTurnState();

// The status lines as the game stands: the computer's colour, whose turn it
// is, and both clocks.
void ShowGameStatus();
// A game that comes in from outside (opened, pasted or set up) and is
// already over on the board is over here too: nobody is given the turn.
void EndIfOverOnBoard();
// The game ends off the board (a flag, a resignation, a draw agreed): a
// search under way is dropped, the turn line tells the verdict.
void EndByVerdict(const GameVerdict& verdict);
// The clock of side reached zero with "&Lose on Time" on.
void EndOnTime(int side);
// After a command changed the position or the sides: the status lines are
// brought up to date, and the user has the turn at once when the side to
// move is the user's and the game is not over. When it is the computer's
// side, it moves only if computerMayStart is 1; otherwise the game rests
// until a command starts it.
void GiveTurn(HWND window, int computerMayStart);

// Input that arrives while the computer's search is on the stack (or a turn
// message is on its way) and would replace the position or start another
// search is held: the search is told to stop, and the input is carried out,
// in order, when the turn passes, on a position no search is working on.
// What follows held input that posted no turn message itself: the turn that
// was passing goes on, or nothing (the input gave the turn itself, or left
// the game resting with the computer's side to move, or set-up began).
enum class AfterHeldInput { KEEP_TURN, OWN_TURN };
using CommandAction = void (*)(HWND window, int id);
void HoldCommand(CommandAction run, int id, AfterHeldInput after);
// MSG_USER_MOVE or MSG_SETUP_MOVE with its squares; the turn goes on after it.
void HoldMove(UINT message, WPARAM squares);
int InputHeld();

// The two screen squares of a move message, as board squares; 0 when the
// message does not hold two squares of the board.
int MoveSquares(WPARAM squares, int& from, int& to);

// Handlers of MSG_USER_TURN and MSG_COMPUTER_TURN, MSG_USER_MOVE and MSG_SETUP_MOVE.
void OnTurnMessage(HWND window, UINT message);
// MSG_SEARCH_DONE: the computer's move is played (or the thinking on the
// user's time ends), and the turn goes on.
void OnSearchDone(HWND window, WPARAM searchNumber);
// The window goes: a running search is stopped and waited for, its result dropped.
void EndSearchForGood();
void OnUserMove(HWND window, WPARAM squares);
void OnSetupMove(HWND window, WPARAM squares);
