// What the selective search adds to the shared evaluation: terms the
// classic program lacks, each in a file of its own. Each scores colour c's
// pieces, blended by the phase (taper.h); the attack maps of both sides are
// those of the node being scored.
#pragma once

#include "../position/position.h"
#include "eval_state.h"

// The sum of the terms below, from side's point of view.
int ScoreSelectiveTerms(const EvalState& es, const Position& pos, int side);

int ScorePassedPawns(const EvalState& es, const Position& pos, int c, int phase);
int ScoreKingAttack(const EvalState& es, const Position& pos, int c, int phase);

// The terms are on while one of these lives: a search's set-up holds one.
class SelectiveTermsOn {
  public:
    explicit SelectiveTermsOn(EvalState& es) : es_(es) { es_.selectiveTerms = true; }
    ~SelectiveTermsOn() { es_.selectiveTerms = false; }
    SelectiveTermsOn(const SelectiveTermsOn&) = delete;
    SelectiveTermsOn& operator=(const SelectiveTermsOn&) = delete;

  private:
    EvalState& es_;
};
