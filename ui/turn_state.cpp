/*
 * Defines the shared turn state, which starts idle: no search, no waiting message, White moving
 * first.
 */
#include "turn_state.h"

#include "engine/position/board.h"

int searchNesting = 0;
int playSearchNesting = 0;
int dropSearchResult = 0;
int turnMessagesWaiting = 0;
unsigned turnMessagesPosted = 0;
int firstMover = WHITE;

int TurnInProgress() { return searchNesting > 0 || turnMessagesWaiting > 0; }
