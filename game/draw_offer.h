// The user offers a draw: claimed when a draw rule is there to claim,
// otherwise the computer decides from its own last score.
#pragma once

#include "../engine/position/position.h"

// Within this of equal (a quarter of a pawn) the computer takes a draw late
// in the game; behind by more, at any time.
constexpr int DRAW_ACCEPT_MARGIN = 25;
// The move after which an equal game may be drawn by agreement.
constexpr int DRAW_ACCEPT_AFTER_MOVE = 30;

// The computer (playing computer) accepts a draw offered now: judged by the
// score of its last search in the Game List, 0 when it has not moved.
bool ComputerAcceptsDraw(const Position& pos, int computer);
// With side to move, a threefold repetition or the fifty-move rule may be
// claimed.
bool DrawClaimable(Position& pos, int side);
