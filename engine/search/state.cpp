#include "state.h"

#include <cstring>

#include "../eval/examine.h"
#include "ttable.h"

SearchContext gameSearch{};
EngineSettings gameSettings;

void ForgetSearch(SearchContext& ctx) { ctx.depth = 0; }

// In place: the ordering memory is large for a temporary on the stack.
void ForgetOrderingMemory(SearchContext& ctx) { std::memset(&ctx.selective, 0, sizeof ctx.selective); }

void ResetSearchContext(SearchContext& ctx) {
    ResetEvaluationState(ctx.eval);
    ctx.nodeCount = 0;
    ctx.captureFlag[0] = 0;
    ctx.pawnPushFlag[0] = 0;
    ctx.priorMoveScore[0] = SCORE_NONE;
    ctx.positionalPart[1] = SCORE_NONE;
    ForgetSearch(ctx);
    ForgetOrderingMemory(ctx);
    for (MoveNode& node : ctx.tree.nodes) node.from = node.to = 0;
}
