// Input that arrives while the computer's search is on the stack (or a turn
// message is on its way) and would replace the position or start another
// search: it is held here, the search is told to stop, and it is carried out
// when the turn passes, on a position that no search is working on.
#pragma once

#include <windows.h>

// What follows held input that posted no turn message itself: the turn that
// was passing goes on, or nothing (the input gave the turn itself, or left
// the game resting with the computer's side to move, or set-up began).
enum class AfterHeldInput { KEEP_TURN, OWN_TURN };

// Holds WM_COMMAND, MSG_USER_MOVE or MSG_SETUP_MOVE with its wParam.
void HoldInput(UINT message, WPARAM wParam, AfterHeldInput after);
int InputHeld();
void ClearHeldInput();
// Carries the held input out in order; then, unless it posted a turn message
// or gave the turn itself, posts turn again.
void RunHeldInput(HWND window, UINT turn);
