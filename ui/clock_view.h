// The two clocks on screen: the window's own timer counts the side to move's
// clock once a second, whoever thinks (the search shows its clock only now
// and then, and nothing would show the user's).
#pragma once

#include <windows.h>

constexpr UINT_PTR CLOCK_TIMER = 1;
constexpr UINT CLOCK_TICK_MS = 1000;

// Both clocks at once: the side to move's with the seconds of its current
// turn counted, the other as it stands.
void ShowBothClocks();
// WM_TIMER of CLOCK_TIMER: the side to move's clock, while a turn runs.
void TickClock();
// While a message box waits for the user the clocks stand as the game has
// them, and the wait is counted in nobody's turn. Boxes may nest.
void HoldClocks();
void ReleaseClocks();
