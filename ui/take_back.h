// Taking back and replaying as a user expects: the user's last move with the
// computer's answer goes, the user keeps their colour, and what was taken
// back is played again move by move until a new move is made.
#pragma once

#include <windows.h>

// Takes the game back to the position after ply half-moves, each as
// "&Undo" does, the user keeping their colour and the computer its own; the
// user has the turn.
void TakeBackToPly(HWND window, int ply);
// Ctrl+Z: the user's last move and the computer's answer to it, if any.
void CommandTakeBack(HWND window);
// Ctrl+Y: plays again what the last take-back took.
void CommandRedo(HWND window);
// Whether there is a take-back to replay on the game as it stands.
int RedoAvailable();
// A new game has nothing to replay.
void ForgetRedo();
