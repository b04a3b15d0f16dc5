#include "driver.h"

#include <cstdlib>

#include "../eval/evaluate.h"
#include "../eval/examine.h"
#include "../eval/mate_table.h"
#include "../position/attack.h"
#include "../position/legal.h"
#include "../position/movegen.h"
#include "../position/options.h"
#include "book.h"
#include "clock.h"
#include "search_clock.h"
#include "killers.h"
#include "repetition.h"
#include "report.h"
#include "search.h"
#include "selective.h"
#include "strength.h"
#include "time_use.h"
#include "ttable.h"

Move hintMove;

namespace {
// Moves still to come when the whole game is one period.
constexpr int SUDDEN_DEATH_MOVES = 30;
// Of each increment, the part spent on the move it follows (in quarters).
constexpr int INCREMENT_QUARTERS_SPENT = 3;
// However a search goes, it keeps at least this share of the clock back.
constexpr int CLOCK_SHARE_CAP = 4;
// The seconds of a search that only its owner or its own plan ends.
constexpr int UNBOUNDED_SECONDS = 99999;
constexpr int64_t MS_PER_SECOND = 1000;

// The selective search plays a timed game by a plan in milliseconds, which
// gives it more time while its best move changes or its score falls; the
// seconds' limits are then left to it. The clock's whole seconds leave out
// the part of a second it holds: the plan errs on the safe side.
void PlanClockTime(SearchContext& ctx, int side, int mode) {
    ctx.clockTimed = options.tcOn && mode != MODE_PONDER && SelectiveSearchRuns();
    if (!ctx.clockTimed) return;
    const int64_t movesToGo = PeriodMovesCounted() ? movesLeft[side] : 0;
    ctx.timeUse =
        StartTimeUse(PlanClockMs(MS_PER_SECOND * clockLeft[side], MS_PER_SECOND * options.tcIncrement, movesToGo));
    ctx.clockStartMs = MonotonicMs();
    ctx.responseTime = UNBOUNDED_SECONDS;
    ctx.timeCap = 0;
}

bool SameMove(const MoveNode& a, const MoveNode& b) {
    const int promotion = MOVE_PROMOTE | PROMOTION_PIECE_MASK;
    return a.from == b.from && a.to == b.to && (a.flags & promotion) == (b.flags & promotion);
}

bool RootChoiceAllowed(const SearchContext& ctx, const MoveNode& node) {
    for (int i = 0; i < ctx.rootChoiceCount; i++)
        if (SameMove(ctx.rootChoices[i], node)) return true;
    return ctx.rootChoiceCount == 0;
}

// Leaves only the allowed moves at the root, in their order.
void KeepRootChoices(SearchContext& ctx) {
    MoveTree& tree = ctx.tree;
    int kept = tree.plyStart[1];
    for (int i = tree.plyStart[1]; i < tree.plyStart[2]; i++)
        if (RootChoiceAllowed(ctx, tree.nodes[i])) tree.nodes[kept++] = tree.nodes[i];
    tree.plyStart[2] = kept;
}

// The deepest iteration allowed: the user's setting, kept inside the per-ply tables.
int DepthLimit(const SearchContext& ctx) {
    const int strongest = StrengthDepthLimit();
    return ctx.settings.maxSearchDepth < strongest ? ctx.settings.maxSearchDepth : strongest;
}

// The score of the second root move; a root with a single move has none worth considering.
int SecondRootScore(const MoveTree& tree) {
    return tree.plyStart[2] - tree.plyStart[1] > 1 ? tree.nodes[tree.plyStart[1] + 1].score : -SCORE_NONE;
}

// A draw, or a mate no deeper than this iteration, ends the search; a mate
// taken from the table may lie deeper, where a deeper iteration finds the
// nearer one instead of chasing a stale line.
int RootMoveSettled(const SearchContext& ctx, int score) {
    if (!(ctx.tree.nodes[0].flags & MOVE_EXACT)) return 0;
    return !IsMateScore(score) || SCORE_MATE - std::abs(score) <= ctx.depth;
}

void PlanTime(SearchContext& ctx, int side, int mode) {
    int& responseTime = ctx.responseTime;
    if (options.tcOn) {
        responseTime = PlanMoveSeconds(clockLeft[side], options.tcIncrement, movesLeft[side], options.tcMoves);
        const int cap = (clockLeft[side] + options.tcIncrement) / CLOCK_SHARE_CAP;
        ctx.timeCap = cap > 1 ? cap : 1;
    } else {
        responseTime = options.fixedMoveTime;
        ctx.timeCap = 0;
    }
    if (mode == MODE_PONDER) {
        responseTime = UNBOUNDED_SECONDS;
        ctx.timeCap = 0;
    }
    if (ctx.depth > 0 && ctx.tree.nodes[0].score > ctx.scoreAverage - ctx.scoreMargin)
        responseTime -= ponderTime;
    else if (responseTime < 1)
        responseTime = 1;
    ctx.extraTime = 0;
    ctx.lastElapsed = 0;
    PlanClockTime(ctx, side, mode);
}

void StartNewSearch(SearchContext& ctx, Position& pos, int side, int score, Move& bookReply) {
    StartSearchRoot(ctx, pos, side, score);
    // The book is the game's: it answers the game's search alone, which may leave it.
    const bool gamesBook = bookLines && &ctx == &gameSearch;
    if (gamesBook) ChooseBookMove(pos, ctx.tree, bookReply);
    if (gamesBook && bookLines) ctx.stop = 1;
    StartStrengthSearch(ctx);
}

void CopyLineMoves(SearchContext& ctx) {
    for (int i = 1; i <= ctx.depth; i++) ctx.lineMove[i] = MoveCode(ctx.bestLine[i]);
}

void Iterate(SearchContext& ctx, Position& pos, int side) {
    const MoveTree& tree = ctx.tree;
    while (!ctx.stop && ctx.depth < DepthLimit(ctx)) {
        ctx.depth++;
        ReportDepth(ctx, ' ');
        int score =
            SearchNode(ctx, pos, side, 1, ctx.depth, ctx.rootAlpha, ctx.rootBeta, ctx.bestLine, ctx.rootRepeats);
        CopyLineMoves(ctx);
        if (score < ctx.rootAlpha) {
            ReportDepth(ctx, '-');
            ctx.extraTime = 10 * ctx.responseTime;
            score = SearchNode(ctx, pos, side, 1, ctx.depth, -SCORE_MATE_BOUND, score, ctx.bestLine, ctx.rootRepeats);
        }
        if (score > ctx.rootBeta && !(tree.nodes[0].flags & MOVE_EXACT)) {
            ReportDepth(ctx, '+');
            ctx.extraTime = 0;
            score = SearchNode(ctx, pos, side, 1, ctx.depth, score, SCORE_MATE_BOUND, ctx.bestLine, ctx.rootRepeats);
        }
        score = tree.nodes[0].score;
        if (!ctx.stop)
            for (int i = tree.plyStart[1] + 1; i < tree.plyStart[2]; i++)
                BringBestToFront(ctx.tree, i, tree.plyStart[2] - 1);
        ReportBestLine(ctx, pos, side, score, ctx.bestLine, LineBound::Complete);
        CopyLineMoves(ctx);

        int second = SecondRootScore(tree);
        if (score > ctx.scoreAverage - ctx.scoreMargin && score > second + 250)
            ctx.extraTime = 0;
        else if (score > ctx.scoreAverage - 3 * ctx.scoreMargin)
            ctx.extraTime = ctx.responseTime;
        else
            ctx.extraTime = 3 * ctx.responseTime;
        // A lone legal move is played at once; a root cut to a few moves is searched on.
        const bool onlyMove = second < -SCORE_MATE_BOUND && ctx.rootChoiceCount == 0;
        if (RootMoveSettled(ctx, score) || onlyMove || 4 * ctx.elapsed > 2 * ctx.responseTime + ctx.extraTime ||
            StrengthNodesHalfUsed(ctx))
            ctx.stop = 1;
        if (!ctx.stop) {
            ctx.priorMoveScore[0] = score;
            ctx.scoreAverage = ctx.scoreAverage == 0 ? score : (ctx.scoreAverage + score) / 2;
        }
        ctx.scoreMargin = 20 + std::abs(ctx.scoreAverage / 12);
        ctx.rootBeta = score + ctx.settings.bWindow;
        ctx.rootAlpha = (ctx.scoreAverage < score ? ctx.scoreAverage : score) - ctx.settings.aWindow - ctx.scoreMargin;
    }
}
}  // namespace

void TakeUpBishopKnightTable(TranspositionTable& table) {
    const int tableWasRead = BishopKnightTableReady();
    UseBishopKnightTableIfBuilt();
    // Scores stored under the rule the table replaces must not be read back.
    if (BishopKnightTableReady() != tableWasRead) table.Clear();
}

int PrepareSearchRoot(SearchContext& ctx, Position& pos, int side) {
    EvalState& es = ctx.eval;
    PrepareEvaluation(es, pos);
    // A helper shares the main search's table, and with it the choice.
    if (!ctx.helper) TakeUpBishopKnightTable(*ctx.table);
    es.hangingCount[WHITE] = 0;
    es.hangingCount[BLACK] = 0;
    int score = 0;
    EvaluatePosition(es, pos, side, score);
    ctx.reversibleMoves[1] = pos.movesPlayed - pos.fiftyMoveBase;
    return score;
}

void StartSearchRoot(SearchContext& ctx, Position& pos, int side, int score) {
    MoveTree& tree = ctx.tree;
    ClearMoveOrdering(ctx);
    pos.lastTo = -1;
    ctx.suggestedMove = NO_MOVE;
    for (Move& move : ctx.bestLine) move = NO_MOVE;
    ctx.rootAlpha = score - 90;
    ctx.rootBeta = score + 90;
    ctx.rootRepeats = 0;
    tree.plyStart[1] = 0;
    SetPreferredMoves(ctx, 1);
    GenerateAllMoves(pos, tree, ctx.order, side, 1);
    KeepRootChoices(ctx);
    for (int i = tree.plyStart[1]; i < tree.plyStart[2]; i++) BringBestToFront(tree, i, tree.plyStart[2] - 1);
    // Without a single move the root entry stands for "no legal move".
    if (tree.plyStart[2] == tree.plyStart[1]) tree.nodes[0] = MoveNode{0, 0, -SCORE_MATE, NO_MOVE, MOVE_EXACT};
    ctx.nodeCount = 0;
    // The classic search keeps no deepest ply: none carries over to it.
    ctx.selDepth = 0;
    StartReportClock(ctx);
    ctx.nextClockCheck = 0;
    ctx.scoreAverage = 0;
    ctx.scoreMargin = 20;
    ctx.rootChoiceMargin = 0;
    ctx.levelNodes = 0;
}

int PlanMoveSeconds(int left, int increment, int movesToGo, int periodMoves) {
    const bool wholeGame = periodMoves == 0;
    const int toGo = wholeGame ? SUDDEN_DEATH_MOVES : movesToGo;
    const int divisor = toGo + 3;
    int planned = divisor != 0 ? left / divisor - options.operatorTime : 0;
    if (!wholeGame) planned += planned * toGo / (2 * periodMoves + 1);
    return planned + increment * INCREMENT_QUARTERS_SPENT / 4;
}

void RestrictRootMoves(SearchContext& ctx, const MoveNode* moves, int count) {
    ctx.rootChoiceCount = count < MAX_LEGAL_MOVES ? count : MAX_LEGAL_MOVES;
    for (int i = 0; i < ctx.rootChoiceCount; i++) ctx.rootChoices[i] = moves[i];
}

SearchResult SearchMove(SearchContext& ctx, Position& pos, int side, int mode) {
    SearchResult result{};
    // A record at its limit takes no further move: a saved game of that length
    // loads with the game still open.
    if (pos.movesPlayed >= GAME_RECORD_LIMIT) {
        result.recordFull = true;
        return result;
    }
    PlanTime(ctx, side, mode);

    const int score = PrepareSearchRoot(ctx, pos, side);
    Move bookReply = NO_MOVE;
    if (ctx.depth == 0) StartNewSearch(ctx, pos, side, score, bookReply);
    if (SelectiveSearchRuns())
        IterateSelective(ctx, pos, side, DepthLimit(ctx));
    else
        Iterate(ctx, pos, side);
    // A book move stands alone; a weaker level may prefer another searched move.
    if (mode == MODE_PLAY && ctx.depth > 0) ChooseStrengthMove(ctx, pos, side);

    MoveNode& chosen = ctx.tree.nodes[0];
    if (ctx.rootRepeats >= 2 || chosen.score < -SCORE_NONE) chosen.flags |= MOVE_DRAW;
    // No legal move and not in check is stalemate, not a mate.
    if (chosen.score == -SCORE_MATE && !IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]))
        chosen.flags |= MOVE_DRAW;
    result.chosen = chosen;
    result.depth = ctx.depth;
    result.nodes = ctx.nodeCount;
    result.book = &ctx == &gameSearch && bookLines != nullptr;
    result.hint = result.book ? bookReply : MoveCode(ctx.bestLine[2]);
    result.rootRepeats = ctx.rootRepeats;
    return result;
}
