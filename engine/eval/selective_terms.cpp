/*
 * Sums the passed-pawn and king-attack scores of each colour and returns side's total minus the
 * opponent's, using one phase for both.
 */
#include "selective_terms.h"

#include "../position/board.h"
#include "taper.h"

static int ScoreTermsOf(const EvalState& es, const Position& pos, int c, int phase) {
    return ScorePassedPawns(es, pos, c, phase) + ScoreKingAttack(es, pos, c, phase);
}

int ScoreSelectiveTerms(const EvalState& es, const Position& pos, int side) {
    const int phase = TaperPhase(es);
    return ScoreTermsOf(es, pos, side, phase) - ScoreTermsOf(es, pos, otherSide[side], phase);
}
