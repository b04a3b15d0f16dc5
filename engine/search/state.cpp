#include "state.h"

#include <cstring>

#include "../eval/examine.h"
#include "ttable.h"

SearchContext gameSearch{};
EngineSettings gameSettings;

void ForgetSearch(SearchContext& ctx) { ctx.depth = 0; }

void ResetSearchContext(SearchContext& ctx) {
    ResetEvaluationState(ctx.eval);
    ctx.nodeCount = 0;
    ctx.captureFlag[0] = 0;
    ctx.pawnPushFlag[0] = 0;
    ctx.priorMoveScore[0] = SCORE_NONE;
    ctx.positionalPart[1] = SCORE_NONE;
    ForgetSearch(ctx);
    // In place: the ordering memory is large for a temporary on the stack.
    std::memset(&ctx.selective, 0, sizeof ctx.selective);
    for (MoveNode& node : ctx.tree.nodes) node.from = node.to = 0;
}
