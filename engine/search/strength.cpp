#include "strength.h"

#include "../position/attack.h"
#include "../position/legal.h"
#include "../position/makemove.h"
#include "../position/movegen.h"
#include "state.h"

int strengthRating = FULL_STRENGTH;

namespace {
// What a rating allows: the nodes and the depth of a move's search, the
// score margin within which another root move may be chosen, and how often
// (in thousandths of the moves) one is.
struct StrengthStep {
    int rating;
    int64_t nodes;
    int depth;
    int margin;
    int deviation;
};

// From the weakest to the strongest; ratings between two steps get values
// in proportion. Measured against a reference ladder (see tools/levels.md).
constexpr StrengthStep strengthSteps[] = {
    {800, 400, 1, 300, 420},
    {1000, 1300, 2, 240, 375},
    {1200, 2000, 3, 195, 310},
    {1400, 4000, 4, 145, 240},
    {1600, 13000, 5, 95, 160},
    {1800, 80000, MAX_SEARCH_DEPTH, 35, 55},
    // The selective search's nodes from here on; what it stops at lies
    // between half the cap and the cap (no iteration starts past the half).
    {1900, 250000, MAX_SEARCH_DEPTH, 15, 20},
    {2000, 800000, MAX_SEARCH_DEPTH, 10, 10},
    {2200, 3000000, MAX_SEARCH_DEPTH, 0, 0},
};
constexpr int STEP_COUNT = sizeof strengthSteps / sizeof strengthSteps[0];
static_assert(strengthSteps[0].rating == STRENGTH_MIN_RATING, "the first step is the lowest rating");
static_assert(strengthSteps[STEP_COUNT - 1].rating == STRENGTH_MAX_RATING, "the last step is the highest rating");
static_assert(strengthSteps[5].rating == CLASSIC_TOP_RATING, "the classic search's last step");

constexpr int PER_MILLE = 1000;
// A score at or below this is a mate against the side or an illegal move: never a choice.
constexpr int LOST_SCORE = -SCORE_MATE_BOUND;
// What the search gives a move that leaves its king attacked.
constexpr int ILLEGAL_SCORE = -SCORE_MATE;

StrengthStep limit;

// A 64-bit linear congruential generator; its top bits serve as draws.
uint64_t choiceState = 1;

uint32_t DrawChoice(uint32_t range) {
    choiceState = choiceState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((choiceState >> 33) % range);
}

int64_t Between(int64_t low, int64_t high, int part, int whole) { return low + (high - low) * part / whole; }

// A root move's chance beside the others: the margin less its loss, so that
// near-equal moves are chosen most and one at the edge of the margin rarely;
// 0 outside the margin and for lost or illegal moves.
int64_t ChoiceWeight(int best, int score) {
    const int loss = best - score;
    return score > LOST_SCORE && loss <= limit.margin ? limit.margin - loss + 1 : 0;
}

StrengthStep StepOfRating(int rating) {
    int i = 1;
    while (i < STEP_COUNT - 1 && strengthSteps[i].rating < rating) i++;
    const StrengthStep& low = strengthSteps[i - 1];
    const StrengthStep& high = strengthSteps[i];
    const int part = rating - low.rating;
    const int whole = high.rating - low.rating;
    return StrengthStep{rating, Between(low.nodes, high.nodes, part, whole),
                        static_cast<int>(Between(low.depth, high.depth, part, whole)),
                        static_cast<int>(Between(low.margin, high.margin, part, whole)),
                        static_cast<int>(Between(low.deviation, high.deviation, part, whole))};
}
}  // namespace

void SetStrengthRating(int rating) {
    if (rating <= FULL_STRENGTH) {
        strengthRating = FULL_STRENGTH;
        return;
    }
    strengthRating = rating < STRENGTH_MIN_RATING   ? STRENGTH_MIN_RATING
                     : rating > STRENGTH_MAX_RATING ? STRENGTH_MAX_RATING
                                                    : rating;
    limit = StepOfRating(strengthRating);
}

void SeedStrength(uint64_t seed) { choiceState = seed; }

void StartStrengthSearch(SearchContext& ctx) {
    ctx.rootChoiceMargin = strengthRating == FULL_STRENGTH ? 0 : limit.margin;
    ctx.levelNodes = strengthRating == FULL_STRENGTH ? 0 : limit.nodes;
}

int StrengthDepthLimit() { return strengthRating == FULL_STRENGTH ? MAX_SEARCH_DEPTH : limit.depth; }

int StrengthNodesUsedUp(const SearchContext& ctx) { return ctx.levelNodes > 0 && ctx.nodeCount >= ctx.levelNodes; }

int StrengthNodesHalfUsed(const SearchContext& ctx) {
    return ctx.levelNodes > 0 && 2 * ctx.nodeCount >= ctx.levelNodes;
}

void ChooseStrengthMove(SearchContext& ctx, Position& pos, int side) {
    if (strengthRating == FULL_STRENGTH || DrawChoice(PER_MILLE) >= static_cast<uint32_t>(limit.deviation)) return;
    MoveNode* const tree = ctx.tree.nodes;
    const int* const plyStart = ctx.tree.plyStart;
    Move* const line = ctx.bestLine;
    const int best = tree[0].score;
    int64_t total = 0;
    for (int i = plyStart[1] + 1; i < plyStart[2]; i++) {
        // The draw rules can give an illegal move a draw's score; it is lost.
        if (ChoiceWeight(best, tree[i].score) > 0 && !LeavesKingSafe(pos, side, tree[i])) tree[i].score = ILLEGAL_SCORE;
        total += ChoiceWeight(best, tree[i].score);
    }
    if (total == 0) return;
    int64_t pick = DrawChoice(static_cast<uint32_t>(total));
    int i = plyStart[1] + 1;
    for (; pick >= ChoiceWeight(best, tree[i].score); i++) pick -= ChoiceWeight(best, tree[i].score);
    const MoveNode chosen = tree[i];
    tree[i] = tree[0];
    tree[0] = chosen;
    line[1] = MakeMove(chosen.from, chosen.to);
    line[2] = chosen.reply;
    line[3] = NO_MOVE;
}
