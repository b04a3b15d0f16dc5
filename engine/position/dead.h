// Positions in which no sequence of legal moves can give mate.
#pragma once

#include "position.h"

// 1 when only kings and bishops are left, every bishop on squares of one
// colour (K v K, K+B v K, K+B v K+B alike), or only the kings and one knight.
int IsDeadPosition(const Position& pos);
// 0 when side has nothing that could ever mate, whatever the other side
// does: its bare king, or the king and one bishop or knight.
int HasMatingMaterial(const Position& pos, int side);
