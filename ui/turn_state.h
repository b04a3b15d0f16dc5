// The counters of the turn protocol and the side the game started with, read
// by the views and the clock without the protocol itself.
#pragma once

// 1 while the computer's search runs on its thread, and of those the search
// that plays a move (not thinking on the user's time).
extern int searchNesting;
extern int playSearchNesting;
// Set during the computer's search to have it end without playing its move.
extern int dropSearchResult;
// Turn messages (MSG_USER_TURN, MSG_COMPUTER_TURN) posted and not yet handled,
// and posted in all.
extern int turnMessagesWaiting;
extern unsigned turnMessagesPosted;
// Whether commands that replace the position or start a search must wait:
// the computer's search is on the stack, or a turn message is on its way.
int TurnInProgress();

// The colour to move in the position the Game List starts from (SideToMove's
// answer for an empty list): White in a new game, the user's in a position
// set up or a saved game without moves.
extern int firstMover;
