// Playing strength below full, set as a rating: a cap on the nodes and the
// depth of each move's search, and a rating-dependent choice among the root
// moves that score within a margin of the best. Full strength leaves the
// search exactly as it is.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "state.h"

// The ratings a limit can be set to; FULL_STRENGTH lifts the limit.
constexpr int FULL_STRENGTH = 0;
constexpr int STRENGTH_MIN_RATING = 800;
constexpr int STRENGTH_MAX_RATING = 2200;
// The highest rating the classic search plays; above it, the selective search
// plays under the level's caps.
constexpr int CLASSIC_TOP_RATING = 1800;

// FULL_STRENGTH or a rating from STRENGTH_MIN_RATING to STRENGTH_MAX_RATING.
extern int strengthRating;

// A rating outside the range is brought to its nearest end; FULL_STRENGTH
// (or any rating not above 0) lifts the limit.
void SetStrengthRating(int rating);
// The weak levels' choices are drawn from a generator the front ends seed.
void SeedStrength(uint64_t seed);

// The search's side: set up a new search (its root choice margin and node
// cap, none at full strength), the deepest iteration allowed,
// whether the nodes of this move are used up (stop at once) or half used
// (start no further iteration).
void StartStrengthSearch(SearchContext& ctx);
int StrengthDepthLimit();
int StrengthNodesUsedUp(const SearchContext& ctx);
int StrengthNodesHalfUsed(const SearchContext& ctx);

// After the search of side's move to play: with the level's probability,
// another legal root move scoring within the margin takes the tree's entry 0
// (and the start of the best line), a smaller loss being likelier than a larger one.
void ChooseStrengthMove(SearchContext& ctx, Position& pos, int side);
