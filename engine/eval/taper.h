// The blend of a middlegame value and an ending value by the pieces left.
#pragma once

#include "eval_state.h"

// Pieces (pawns and kings aside) of both sides at or above which a term has
// its middlegame value, and at or below which it has its ending value.
constexpr int TAPER_MIDDLEGAME_MATERIAL = 6400;
constexpr int TAPER_ENDING_MATERIAL = 1400;
// The phase runs from 0 (middlegame) to this (ending).
constexpr int TAPER_SCALE = 256;

inline int TaperPhase(const EvalState& es) {
    const int total = es.pieceMaterial[0] + es.pieceMaterial[1];
    if (total >= TAPER_MIDDLEGAME_MATERIAL) return 0;
    if (total <= TAPER_ENDING_MATERIAL) return TAPER_SCALE;
    return (TAPER_MIDDLEGAME_MATERIAL - total) * TAPER_SCALE / (TAPER_MIDDLEGAME_MATERIAL - TAPER_ENDING_MATERIAL);
}

inline int Taper(int phase, int middlegame, int ending) {
    return (middlegame * (TAPER_SCALE - phase) + ending * phase) / TAPER_SCALE;
}
