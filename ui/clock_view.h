// The two clocks on screen, from the game's clock (game/game_clock.h): the
// window's own timer shows the side to move's clock ten times a second,
// whoever thinks, and lets its flag fall at zero.
#pragma once

#include <windows.h>

constexpr UINT_PTR CLOCK_TIMER = 1;
constexpr UINT CLOCK_TICK_MS = 100;

// The game's clock as the engine's whole seconds stand (a new game, a game
// read, a new time control), the turn under way starting now; then shown.
void RestartGameClock();
// Both clocks at once, the side to move's with its turn under way counted.
void ShowBothClocks();
// WM_TIMER of CLOCK_TIMER: the side to move's clock and the low-time
// warning; the side whose flag fell (its clock at zero with "&Lose on
// Time" on), else NEUTRAL.
int TickClock();
// While a message box or a dialog waits for the user the clocks stand as the
// game has them, and the wait is counted in nobody's turn. Holds may nest.
void HoldClocks();
void ReleaseClocks();
