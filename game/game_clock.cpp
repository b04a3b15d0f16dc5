/*
 * Keeps both sides' time in milliseconds and turns it into text. A turn's time is the distance
 * from turnStartMs to now and is taken off leftMs when the move is charged or the game ends. The
 * whole seconds in clockLeft are set again from leftMs after a charge under time control.
 */
#include "game_clock.h"

#include <chrono>
#include <cstdio>

#include "../engine/position/board.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"

GameClock gameClock;
int loseOnTime = 1;

namespace {
constexpr int64_t MS_PER_SECOND = 1000;
}

int64_t ClockNowMs() {
    // A steady clock does not jump when the system time is changed; its values mean something just
    // as differences.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SetGameClockFromSeconds(GameClock& clock, int64_t now) {
    for (int side = WHITE; side <= BLACK; side++) clock.leftMs[side] = MS_PER_SECOND * clockLeft[side];
    clock.turnStartMs = now;
}

int MovesMadeBy(const Position& pos, int side) {
    if (pos.movesPlayed <= 0) return 0;
    // The sides take turns: the last move's piece tells whose every move was.
    const int lastMover = pos.squareColor[MoveTo(pos.gameList[pos.movesPlayed].move) & 63];
    // After 5 moves the last mover has made 3 and the other side 2.
    return lastMover == side ? (pos.movesPlayed + 1) / 2 : pos.movesPlayed / 2;
}

// A side's first move is free: its clock stands until that move is in the Game List.
bool ClockRuns(const Position& pos, int side) { return MovesMadeBy(pos, side) > 0; }

int64_t TurnMs(const GameClock& clock, int64_t now) {
    const int64_t turn = now - clock.turnStartMs;
    return turn > 0 ? turn : 0;
}

int64_t ClockLeftMs(const GameClock& clock, const Position& pos, int side, int sideToMove, int64_t now) {
    const bool running = side == sideToMove && ClockRuns(pos, side);
    // Goes below zero once the time is overrun.
    return clock.leftMs[side] - (running ? TurnMs(clock, now) : 0);
}

void ChargeMove(GameClock& clock, const Position& pos, int side, int64_t now) {
    if (!options.tcOn) {
        clock.turnStartMs = now;
        return;
    }
    // The move just made is in the Game List: an earlier one makes it the second.
    if (MovesMadeBy(pos, side) > 1) clock.leftMs[side] += MS_PER_SECOND * options.tcIncrement - TurnMs(clock, now);
    // The count goes down just when the && reaches it. With 40 moves in 300 seconds, the 40th move
    // sets it back to 40 and adds 300000 ms to what is left.
    if (PeriodMovesCounted() && --movesLeft[side] <= 0) {
        movesLeft[side] += options.tcMoves;
        clock.leftMs[side] += MS_PER_SECOND * options.tcSeconds;
    }
    clockLeft[side] = static_cast<int>(clock.leftMs[side] / MS_PER_SECOND);
    clock.turnStartMs = now;
}

void StopClockAtEnd(GameClock& clock, const Position& pos, int sideToMove, int64_t now) {
    if (options.tcOn && (sideToMove == WHITE || sideToMove == BLACK)) {
        const int64_t left = ClockLeftMs(clock, pos, sideToMove, sideToMove, now);
        clock.leftMs[sideToMove] = left > 0 ? left : 0;
    }
    // Starting the turn anew keeps a second call from taking the same time off again.
    clock.turnStartMs = now;
}

void FormatClock(int64_t ms, bool tenths, char* text, int size) {
    if (ms < 0) ms = 0;
    const size_t room = static_cast<size_t>(size);
    // Fractions are cut, not rounded, and minutes do not roll over into hours: 3725900 ms gives
    // "62:05".
    const int64_t seconds = ms / MS_PER_SECOND;
    if (tenths && ms < TENTHS_BELOW_MS)
        std::snprintf(text, room, "0:%02d.%d", static_cast<int>(seconds), static_cast<int>(ms % 1000 / 100));
    else
        std::snprintf(text, room, "%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}
