// The turn protocol: the user's and the computer's turns as messages the main
// window posts to itself, each handled to its end before the next is taken.
#pragma once

#include <windows.h>

// ChooseComputerMove calls on the stack.
extern int searchNesting;
// Turn messages (MSG_USER_TURN, MSG_COMPUTER_TURN) posted and not yet handled,
// and posted in all.
extern int turnMessagesWaiting;
extern unsigned turnMessagesPosted;

// Every turn message is posted through here, so that it is counted.
void PostTurnMessage(HWND window, UINT message);
// Whether commands that replace the position or start a search must wait:
// the computer's search is on the stack, or a turn message is on its way.
int TurnInProgress();
// Forgets the turn state of a previous window.
void ResetTurnState();

// The board square shown at a screen square (the board may be reversed).
int BoardSquareOf(int screenSquare);

// Handlers of MSG_USER_TURN and MSG_COMPUTER_TURN, MSG_USER_MOVE and MSG_SETUP_MOVE.
void OnTurnMessage(HWND window, UINT message);
void OnUserMove(HWND window, WPARAM squares);
void OnSetupMove(HWND window, WPARAM squares);
