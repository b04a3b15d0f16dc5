// Time control and the clocks, in whole seconds.
#pragma once

#include <cstdint>

extern int clockLeft[2];
extern int movesLeft[2];
extern int turnStart;
extern int elapsedTime;
extern int lastElapsed;
extern int ponderTime;
extern int clockSide;

// The calendar time in whole seconds.
int CurrentTime();
// The seconds since the turn began, never below 0 (the calendar clock may
// have been set back).
int SecondsSinceTurnStart();
void ResetTimeControl();
void UpdateElapsedTime(int restart);
void ShowClock();
// Shows the clock of side with elapsed seconds of its current move counted.
void ShowSideClock(int side, int elapsed);
