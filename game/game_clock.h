// The clocks of the game being played, in milliseconds. A side's clock runs
// on its turn from its second move on (its first move is free); the time of
// the turn under way counts from turnStartMs. The whole seconds of clockLeft
// (what the engine plans with and a saved game keeps) follow every move.
#pragma once

#include <cstdint>

#include "../engine/position/position.h"

struct GameClock {
    int64_t leftMs[2];
    int64_t turnStartMs;
};

extern GameClock gameClock;
// At zero the side out of time loses (chess.ini's "LoseOnTime"); else its
// clock stays at zero and play goes on.
extern int loseOnTime;

// The clock below which a clock shows tenths.
constexpr int64_t TENTHS_BELOW_MS = 10000;
// The low-time warning sounds once a clock passes below this.
constexpr int64_t LOW_TIME_MS = 10000;

// Milliseconds of a steady clock, for the turns' lengths.
int64_t ClockNowMs();

// Both clocks as clockLeft holds them; the turn under way starts at now.
void SetGameClockFromSeconds(GameClock& clock, int64_t now);
// The milliseconds side has left at now, the turn under way counted when
// side is to move and its clock runs.
int64_t ClockLeftMs(const GameClock& clock, const Position& pos, int side, int sideToMove, int64_t now);
// The milliseconds of the turn under way at now.
int64_t TurnMs(const GameClock& clock, int64_t now);
// Side has just made a move (already in the Game List): its turn's time is
// charged (unless it was its first move), the increment added, a period of
// a moves control renewed, and the other side's turn starts at now.
void ChargeMove(GameClock& clock, const Position& pos, int side, int64_t now);
// The game ends during sideToMove's turn (a resignation, a draw agreed, a
// flag): the turn's time so far is charged, and the clock stands there.
void StopClockAtEnd(GameClock& clock, const Position& pos, int sideToMove, int64_t now);
// The moves side has made in the Game List.
int MovesMadeBy(const Position& pos, int side);
// Side's clock runs on its turn: it has made a move in this game.
bool ClockRuns(const Position& pos, int side);

// "m:ss", with tenths below ten seconds ("0:09.4") when tenths is set; time
// below zero shows as 0.
void FormatClock(int64_t ms, bool tenths, char* text, int size);
