// The static exchange on a square: what a capture wins once both sides have
// taken back with their cheapest pieces for as long as it pays.
#pragma once

#include "board.h"

// The material the side moving from `from` to `to` gains by the exchange
// there, en passant included; a quiet move scores what it loses, or 0.
int StaticExchange(const Position& pos, int from, int to, int flags);

// Whether the capture gains at least what the capturing piece is worth, so
// that no exchange after it can make it lose: its exchange is then >= 0
// without being counted.
bool TakesAtLeastItsWorth(const Position& pos, int from, int to, int flags);
