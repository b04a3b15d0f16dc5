// Time control and the clocks, in whole seconds.
#pragma once

#include <cstdint>

extern int clockLeft[2];
extern int movesLeft[2];
extern int turnStart;
extern int elapsedTime;
extern int lastElapsed;
extern int responseTime;
extern int extraTime;
extern int ponderTime;
extern int64_t nextClockCheck;
extern int clockSide;

// The calendar time in whole seconds.
int CurrentTime();
// A steady clock in milliseconds, the one every front end times its searches by.
int64_t MonotonicMs();
void ResetTimeControl();
// Returns 1 when it counted a new second of the move (the node rate is worth
// showing again), else 0; a restart shows the clock of clockSide.
int UpdateElapsedTime(int restart);
// Shows the clock of side with elapsed seconds of its current move counted.
void ShowSideClock(int side, int elapsed);
