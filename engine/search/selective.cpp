#include "selective.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "../frontend.h"
#include "../position/attack.h"
#include "../position/dead.h"
#include "../position/exchange.h"
#include "../position/legal.h"
#include "../position/makemove.h"
#include "../position/movegen.h"
#include "search_clock.h"
#include "reductions.h"
#include "repetition.h"
#include "report.h"
#include "search.h"
#include "state.h"
#include "strength.h"
#include "ttable.h"

int selectiveSearchOn;

int SelectiveSearchRuns() {
    return strengthRating == FULL_STRENGTH ? selectiveSearchOn : strengthRating > CLASSIC_TOP_RATING;
}

namespace {
// The first window around the last iteration's score, half as wide again at each fail.
constexpr int ASPIRATION_WINDOW = 16;
constexpr int NULL_MOVE_MIN_DEPTH = 2;
// The pass is searched this many plies shallower, a ply more for each
// NULL_MOVE_DEPTH_STEP of depth and for each NULL_MOVE_EVAL_STEP the static
// score stands above beta (up to NULL_MOVE_EVAL_PLIES of those).
constexpr int NULL_MOVE_REDUCTION = 3;
constexpr int NULL_MOVE_DEPTH_STEP = 3;
constexpr int NULL_MOVE_EVAL_STEP = 200;
constexpr int NULL_MOVE_EVAL_PLIES = 3;
// Quiet moves after the first few are searched shallower (reductions.h), a
// killer or a move on the principal variation by a ply less.
constexpr int LMR_MIN_DEPTH = 3;
constexpr int LMR_FULL_MOVES = 1;
constexpr int LMR_PV_FULL_MOVES = 2;
// Near the leaves, a quiet move cannot lift a score this far below alpha.
constexpr int FUTILITY_DEPTH = 3;
constexpr int futilityMargin[FUTILITY_DEPTH + 1] = {0, 150, 300, 450};
constexpr int IIR_MIN_DEPTH = 4;
// Checks are extended only this near the root, which bounds the line.
constexpr int CHECK_EXTENSION_PLIES = 2 * MAX_SEARCH_DEPTH / 3;
// Near the leaves, quiet moves after this many are not searched at all.
constexpr int LATE_MOVE_PRUNING_DEPTH = 7;
// Half as many when the side's static score has fallen since its last move.
constexpr int LateMoveCount(int depth, bool improving) { return (3 + depth * depth) / (2 - improving); }
// The static score of a node in check, which nothing compares with.
constexpr int NO_STATIC_EVAL = -SCORE_NONE;
// Near the leaves, a static score this far above beta holds without a search.
constexpr int REVERSE_FUTILITY_DEPTH = 6;
constexpr int REVERSE_FUTILITY_MARGIN = 90;
// A quiescence node this far outside the window is not worth a full evaluation.
constexpr int LAZY_MARGIN = 300;
// Plies of quiescence at which a check is answered by every evasion.
constexpr int QUIESCENCE_EVASION_PLIES = 2;
// The deepest ply searched, which leaves room in the per-ply tables.
constexpr int DEEPEST_PLY = MAX_PLY;
// History: a cut-off's quiet move gains depth * depth (capped), the quiet
// moves tried before it lose as much; each entry stays within
// +-HISTORY_LIMIT, moved less the nearer it is to it.
constexpr int HISTORY_LIMIT = 16384;
constexpr int HISTORY_BONUS_CAP = 1200;
constexpr int HISTORY_BONUS_SCALE = 16;
// The quiet moves of a node remembered for their malus.
constexpr int TRIED_QUIETS = 64;
// A late move's reduction grows by a ply for each this much of bad history.
constexpr int LMR_HISTORY_DIVISOR = 8192;

// Move order: the table's move, winning or even captures, killers, quiet
// moves by History, losing captures.
constexpr int ORDER_TABLE_MOVE = 1 << 30;
constexpr int ORDER_GOOD_CAPTURE = 1 << 28;
constexpr int ORDER_KILLER = 1 << 27;
constexpr int ORDER_COUNTER = ORDER_KILLER - 1;
constexpr int ORDER_BAD_CAPTURE = -(1 << 28);

// The search and the position it searches.
struct Selective {
    SearchContext& ctx;
    Position& pos;
};

// What a node learns before its moves are searched.
struct NodeStart {
    int eval;
    int inCheck;
    int loneKing;
};

bool IsQuiet(const MoveNode& move) { return !(move.flags & (MOVE_CAPTURE | MOVE_PROMOTE)); }

bool HasPieces(const Position& pos, int side) { return pos.material[side] - pos.pawnMaterial[side] > pieceValue[KING]; }

int CapturedPiece(const Position& pos, const MoveNode& move) {
    return move.flags & MOVE_EN_PASSANT ? PAWN : pos.squarePiece[move.to];
}

int PromotionValue(const MoveNode& move) {
    return move.flags & MOVE_PROMOTE ? pieceValue[move.flags & PROMOTION_PIECE_MASK] : 0;
}

// The slot of the reply to the move just played, or null after a pass or at the start.
Move* CounterSlot(const Selective& s, int side) {
    if (s.pos.lastTo < 0 || s.pos.movesPlayed <= 0) return nullptr;
    const Move previous = s.pos.gameList[s.pos.movesPlayed].move;
    return &s.ctx.selective.counters[side][MoveFrom(previous) * 64 + MoveTo(previous)];
}

void OrderMoves(const Selective& s, int side, int ply, Move tableMove) {
    const Move* counter = CounterSlot(s, side);
    const Move counterMove = counter ? *counter : NO_MOVE;
    for (int i = s.ctx.tree.plyStart[ply]; i < s.ctx.tree.plyStart[ply + 1]; i++) {
        MoveNode& move = s.ctx.tree.nodes[i];
        const Move code = MakeMove(move.from, move.to);
        if (code == tableMove) {
            move.score = ORDER_TABLE_MOVE + PromotionValue(move);
        } else if (!IsQuiet(move)) {
            // Only a losing capture's exchange orders it; the others sort by victim.
            const int exchange = TakesAtLeastItsWorth(s.pos, move.from, move.to, move.flags)
                                     ? 0
                                     : StaticExchange(s.pos, move.from, move.to, move.flags);
            const int victim = CapturedPiece(s.pos, move);
            move.score = exchange >= 0 ? ORDER_GOOD_CAPTURE + 16 * (pieceValue[victim] + PromotionValue(move)) -
                                             pieceValue[s.pos.squarePiece[move.from]] / 8
                                       : ORDER_BAD_CAPTURE + exchange;
        } else if (code == s.ctx.selective.killers[ply][0] || code == s.ctx.selective.killers[ply][1]) {
            move.score = ORDER_KILLER + (code == s.ctx.selective.killers[ply][0]);
        } else if (code == counterMove) {
            move.score = ORDER_COUNTER;
        } else {
            move.score = s.ctx.selective.history[side][move.from * 64 + move.to];
        }
    }
}

int& HistoryOf(Selective& s, int side, Move code) {
    return s.ctx.selective.history[side][MoveFrom(code) * 64 + MoveTo(code)];
}

void AgeHistory(int& entry, int bonus) { entry += bonus - entry * (bonus < 0 ? -bonus : bonus) / HISTORY_LIMIT; }

// The quiet move that cut off gains, the quiet moves tried before it lose.
void RewardQuietMove(Selective& s, int side, int ply, int depth, Move code, const Move* tried, int triedCount) {
    const int scaled = HISTORY_BONUS_SCALE * depth * depth;
    const int bonus = scaled < HISTORY_BONUS_CAP ? scaled : HISTORY_BONUS_CAP;
    AgeHistory(HistoryOf(s, side, code), bonus);
    for (int k = 0; k < triedCount; k++)
        if (tried[k] != code) AgeHistory(HistoryOf(s, side, tried[k]), -bonus);
    if (Move* counter = CounterSlot(s, side)) *counter = code;
    if (s.ctx.selective.killers[ply][0] != code) {
        s.ctx.selective.killers[ply][1] = s.ctx.selective.killers[ply][0];
        s.ctx.selective.killers[ply][0] = code;
    }
}

// The table's reduction, a ply less for a killer or on the principal
// variation, a ply more where a cut-off is expected or the side's static
// score has not risen since its last move, less for a good history and more
// for a bad one, and never down into quiescence.
int LateMoveReductionAt(int depth, int legal, bool pvNode, bool cutNode, bool improving, bool killer, int history) {
    int reduction =
        LateMoveReduction(depth, legal) - pvNode + cutNode + !improving - killer - history / LMR_HISTORY_DIVISOR;
    if (reduction > depth - 2) reduction = depth - 2;
    return reduction > 0 ? reduction : 0;
}

// The table's score where its bound puts the node beyond the static score on
// that side: a searched result is the better guess for the pruning. A mate
// stays out of it: a distance to mate is no score a margin is measured from.
int RefinedEval(int eval, const TTEntry& hit) {
    if (IsMateScore(hit.score)) return eval;
    if (hit.bound == TT_EXACT || (hit.bound == TT_LOWER) == (hit.score > eval)) return hit.score;
    return eval;
}

bool TableCuts(const TTEntry& hit, int alpha, int beta) {
    if (hit.bound == TT_EXACT) return true;
    if (hit.bound == TT_LOWER) return hit.score >= beta;
    return hit.score <= alpha;
}

void CopyLine(Move* line, const Move* childLine, int ply, const MoveNode& move) {
    line[ply] = LineMove(move.from, move.to, move.flags);
    int k = ply + 1;
    for (; k < PLY_TABLE_SIZE - 1 && childLine[k] != NO_MOVE; k++) line[k] = childLine[k];
    line[k] = NO_MOVE;
}

int ResetsFiftyMoveCount(const Position& pos, const MoveNode& move) {
    return pos.squarePiece[move.from] == PAWN || pos.squarePiece[move.to] != NO_PIECE;
}

void SetChildFiftyMoveCount(Selective& s, int ply, int resets) {
    s.ctx.reversibleMoves[ply + 1] = resets ? 0 : s.ctx.reversibleMoves[ply] + 1;
}

// The move at ply applied; false (and the move retracted) when it leaves
// side's king attacked. inCheck: whether side's king is attacked before it.
bool ApplyLegalMove(Selective& s, int side, int ply, const MoveNode& move, UndoValues& undo, bool inCheck) {
    Position& pos = s.pos;
    SetChildFiftyMoveCount(s, ply, ResetsFiftyMoveCount(pos, move));
    ApplyMove(pos, side, move, undo, s.ctx.positionalIncrement);
    s.ctx.table->Prefetch(pos, otherSide[side]);
    if (!LeftInCheck(pos, side, move, inCheck)) return true;
    RetractMove(pos, side, move, undo);
    return false;
}

// Counts the node, serves the clock and the front end, and evaluates it;
// true, with its score, when the node needs no search: the search was
// stopped, the move into it was illegal, or the position is drawn.
bool SettledNode(Selective& s, int side, int ply, int alpha, int beta, bool full, NodeStart& node, int& score) {
    // A stopped search's re-searches and remaining lines count no node.
    if (s.ctx.stop) {
        score = 0;
        return true;
    }
    s.ctx.nodeCount++;
    if (ply - 1 > s.ctx.selDepth) s.ctx.selDepth = ply - 1;
    if (!s.ctx.stop) s.ctx.reporter->MoveSearched();
    if (s.ctx.nodeCount > s.ctx.nextClockCheck) CheckSearchClock(s.ctx);
    Position& pos = s.pos;
    const int lazy = LazyLeafScore(s.ctx, pos, side, ply, s.ctx.positionalIncrement);
    const int wanted = full || (alpha - LAZY_MARGIN < lazy && lazy < beta + LAZY_MARGIN);
    node.inCheck = 0;
    node.eval = ScoreLeaf(s.ctx, pos, side, ply, lazy, wanted, node.loneKing, node.inCheck);
    score = node.eval;
    if (node.eval > SCORE_MATE_BOUND) return true;
    if (s.ctx.reversibleMoves[ply] >= FIFTY_MOVE_HALFMOVES) {
        score = node.inCheck && !HasLegalMove(pos, side) ? -MateAt(ply - 1) : DrawScore(s.ctx, side);
        return true;
    }
    const bool repeated = pos.repetitionCounts[side][pos.positionKey & 0xFF] > 0 && CountRepetitions(pos) > 0;
    score = DrawScore(s.ctx, side);
    return repeated || IsDeadPosition(pos);
}

bool OutOfRoom(const Selective& s, int ply) {
    return ply >= DEEPEST_PLY || s.ctx.tree.plyStart[ply] > TREE_SIZE - MAX_NODE_MOVES;
}

int Quiesce(Selective& s, int side, int ply, int alpha, int beta, Move* line, int evasions) {
    line[ply] = NO_MOVE;
    NodeStart node;
    int score;
    if (SettledNode(s, side, ply, alpha, beta, false, node, score)) return score;
    const bool evade = node.inCheck && evasions > 0;
    if ((!evade && node.eval >= beta) || OutOfRoom(s, ply)) return node.eval;
    Position& pos = s.pos;
    TTEntry hit;
    Move tableMove = NO_MOVE;
    if (s.ctx.table->ProbeBound(pos, side, ply, hit)) {
        tableMove = hit.move;
        if (TableCuts(hit, alpha, beta)) return hit.score;
    }
    const int entryAlpha = alpha;
    int best = evade ? -SCORE_NONE : node.eval;
    if (best > alpha) alpha = best;
    if (evade)
        GenerateAllMoves(pos, s.ctx.tree, noOrdering, side, ply);
    else
        GenerateCaptures(pos, s.ctx.tree, side, ply);
    OrderMoves(s, side, ply, tableMove);
    const int enemy = otherSide[side];
    int legal = 0;
    Move bestMove = NO_MOVE;
    Move childLine[PLY_TABLE_SIZE];
    for (int i = s.ctx.tree.plyStart[ply]; i < s.ctx.tree.plyStart[ply + 1]; i++) {
        BringBestToFront(s.ctx.tree, i, s.ctx.tree.plyStart[ply + 1] - 1);
        const MoveNode move = s.ctx.tree.nodes[i];
        // Sorted, so every capture from here on loses material.
        if (!evade && move.score < 0) break;
        UndoValues undo;
        if (!ApplyLegalMove(s, side, ply, move, undo, node.inCheck)) continue;
        legal++;
        const int v = -Quiesce(s, enemy, ply + 1, -beta, -alpha, childLine, evasions - 1);
        RetractMove(pos, side, move, undo);
        if (s.ctx.stop) return 0;
        if (v > best) {
            best = v;
            bestMove = MakeMove(move.from, move.to);
            if (v > alpha) {
                alpha = v;
                CopyLine(line, childLine, ply, move);
                if (v >= beta) break;
            }
        }
    }
    if (evade && legal == 0) return -MateAt(ply - 1);
    s.ctx.table->StoreBound(pos, side, ply, best, 0,
                            best >= beta        ? TT_LOWER
                            : best > entryAlpha ? TT_EXACT
                                                : TT_UPPER,
                            bestMove);
    return best;
}

// cutNode: the node is expected to fail high (a null-window child of an
// expected fail-low node, or a reduced search), and reduces its late moves more.
int Search(Selective& s, int side, int ply, int depth, int alpha, int beta, Move* line, bool nullAllowed, bool cutNode);

// A pass with side's move skipped, searched shallower: when even that holds
// beta, a real move would too.
bool NullMoveCuts(Selective& s, int side, int ply, int depth, int beta, int eval, int& score) {
    Position& pos = s.pos;
    const int margin = (eval - beta) / NULL_MOVE_EVAL_STEP;
    const int reduction = NULL_MOVE_REDUCTION + depth / NULL_MOVE_DEPTH_STEP +
                          (margin < NULL_MOVE_EVAL_PLIES ? margin : NULL_MOVE_EVAL_PLIES);
    const int enPassant = pos.enPassantSquare;
    const int lastTo = pos.lastTo;
    const int fiftyMoveBase = pos.fiftyMoveBase;
    pos.enPassantSquare = -1;
    pos.lastTo = -1;
    // No repetition reaches back past a pass.
    pos.fiftyMoveBase = pos.movesPlayed;
    s.ctx.positionalIncrement = 0;
    SetChildFiftyMoveCount(s, ply, 0);
    // The reply's moves go where this node's would.
    s.ctx.tree.plyStart[ply + 1] = s.ctx.tree.plyStart[ply];
    Move childLine[PLY_TABLE_SIZE];
    score = -Search(s, otherSide[side], ply + 1, depth - 1 - reduction, -beta, -beta + 1, childLine, false, false);
    pos.enPassantSquare = enPassant;
    pos.lastTo = lastTo;
    pos.fiftyMoveBase = fiftyMoveBase;
    if (score > SCORE_MATE_BOUND) score = beta;
    return score >= beta;
}

int Search(Selective& s, int side, int ply, int depth, int alpha, int beta, Move* line, bool nullAllowed,
           bool cutNode) {
    if (depth <= 0) return Quiesce(s, side, ply, alpha, beta, line, QUIESCENCE_EVASION_PLIES);
    line[ply] = NO_MOVE;
    NodeStart node;
    int score;
    if (SettledNode(s, side, ply, alpha, beta, beta - alpha > 1, node, score)) return score;
    if (OutOfRoom(s, ply)) return node.eval;
    Position& pos = s.pos;
    const bool pvNode = beta - alpha > 1;
    // No line from here is mated sooner than here or mates sooner than next
    // move: a window beyond that is settled already.
    if (alpha < -MateAt(ply - 1)) alpha = -MateAt(ply - 1);
    if (beta > MateAt(ply)) beta = MateAt(ply);
    if (alpha >= beta) return alpha;
    TTEntry hit;
    Move tableMove = NO_MOVE;
    int eval = node.eval;
    if (s.ctx.table->ProbeBound(pos, side, ply, hit)) {
        tableMove = hit.move;
        if (!pvNode && hit.depth >= depth && TableCuts(hit, alpha, beta)) return hit.score;
        if (!node.inCheck) eval = RefinedEval(node.eval, hit);
    }
    // Without a table move the ordering is a guess: a shallower search costs
    // less and leaves a move for the deeper one.
    if (depth >= IIR_MIN_DEPTH && tableMove == NO_MOVE) depth--;
    s.ctx.selective.staticEval[ply] = node.inCheck ? NO_STATIC_EVAL : node.eval;
    // Whether the side stands better than at its last move: its pruning is
    // then safer, its margins smaller.
    const bool improving = !node.inCheck && ply >= 3 && node.eval > s.ctx.selective.staticEval[ply - 2];
    const bool quietNode = !pvNode && !node.inCheck && !node.loneKing;
    if (quietNode && depth <= REVERSE_FUTILITY_DEPTH && eval - REVERSE_FUTILITY_MARGIN * (depth - improving) >= beta &&
        !IsMateScore(beta))
        return eval;
    if (quietNode && nullAllowed && depth >= NULL_MOVE_MIN_DEPTH && eval >= beta && HasPieces(pos, side)) {
        if (NullMoveCuts(s, side, ply, depth, beta, eval, score) || s.ctx.stop) return score;
    }
    const bool futile =
        quietNode && depth <= FUTILITY_DEPTH && eval + futilityMargin[depth] <= alpha && !IsMateScore(alpha);
    const bool lateMovesPruned = quietNode && depth <= LATE_MOVE_PRUNING_DEPTH;

    GenerateAllMoves(pos, s.ctx.tree, noOrdering, side, ply);
    OrderMoves(s, side, ply, tableMove);
    const int enemy = otherSide[side];
    const int entryAlpha = alpha;
    int best = -SCORE_NONE;
    int legal = 0;
    Move bestMove = NO_MOVE;
    Move childLine[PLY_TABLE_SIZE];
    Move tried[TRIED_QUIETS];
    int triedCount = 0;
    for (int i = s.ctx.tree.plyStart[ply]; i < s.ctx.tree.plyStart[ply + 1]; i++) {
        BringBestToFront(s.ctx.tree, i, s.ctx.tree.plyStart[ply + 1] - 1);
        const MoveNode move = s.ctx.tree.nodes[i];
        const Move code = MakeMove(move.from, move.to);
        const bool quiet = IsQuiet(move);
        const bool killer = move.score >= ORDER_KILLER && move.score < ORDER_GOOD_CAPTURE;
        UndoValues undo;
        if (!ApplyLegalMove(s, side, ply, move, undo, node.inCheck)) continue;
        legal++;
        const bool givesCheck = GivesCheck(pos, side, move);
        const bool late = lateMovesPruned && legal > LateMoveCount(depth, improving) && !IsMateScore(best);
        if ((futile || late) && quiet && !givesCheck && legal > 1) {
            RetractMove(pos, side, move, undo);
            continue;
        }
        // A check that does not simply lose the checking piece is searched a ply deeper.
        const bool extended = givesCheck && ply < CHECK_EXTENSION_PLIES &&
                              (!IsSquareAttacked(pos, move.to, enemy) || IsSquareAttacked(pos, move.to, side));
        const int newDepth = depth - 1 + extended;
        int v;
        if (legal == 1) {
            v = -Search(s, enemy, ply + 1, newDepth, -beta, -alpha, childLine, true, !pvNode && !cutNode);
        } else {
            int reduction = 0;
            if (depth >= LMR_MIN_DEPTH && legal > (pvNode ? LMR_PV_FULL_MOVES : LMR_FULL_MOVES) && quiet &&
                !givesCheck && !node.inCheck)
                reduction =
                    LateMoveReductionAt(depth, legal, pvNode, cutNode, improving, killer, HistoryOf(s, side, code));
            v = -Search(s, enemy, ply + 1, newDepth - reduction, -alpha - 1, -alpha, childLine, true,
                        reduction > 0 || !cutNode);
            if (v > alpha && reduction > 0)
                v = -Search(s, enemy, ply + 1, newDepth, -alpha - 1, -alpha, childLine, true, !cutNode);
            if (v > alpha && v < beta) v = -Search(s, enemy, ply + 1, newDepth, -beta, -alpha, childLine, true, false);
        }
        RetractMove(pos, side, move, undo);
        if (s.ctx.stop) return 0;
        if (quiet && triedCount < TRIED_QUIETS) tried[triedCount++] = code;
        if (v > best) {
            best = v;
            bestMove = code;
            if (v > alpha) {
                alpha = v;
                CopyLine(line, childLine, ply, move);
                if (v >= beta) {
                    if (quiet) RewardQuietMove(s, side, ply, depth, bestMove, tried, triedCount);
                    break;
                }
            }
        }
    }
    if (legal == 0) return node.inCheck ? -MateAt(ply - 1) : DrawScore(s.ctx, side);
    s.ctx.table->StoreBound(pos, side, ply, best, depth,
                            best >= beta        ? TT_LOWER
                            : best > entryAlpha ? TT_EXACT
                                                : TT_UPPER,
                            bestMove);
    return best;
}

// Moves Tree entry i to the root's entry first, those between them one on in their order.
void BringRootMoveTo(Selective& s, int i, int first) {
    const MoveNode held = s.ctx.tree.nodes[i];
    for (int j = i; j > first; j--) s.ctx.tree.nodes[j] = s.ctx.tree.nodes[j - 1];
    s.ctx.tree.nodes[first] = held;
}

// The moves of the line-th best line (from 0): the first is the best line.
Move* LineMoves(SearchContext& ctx, int line) { return line == 0 ? ctx.bestLine : ctx.laterLines[line - 1]; }

// The line-th best line (from 0) among the root moves from that entry on:
// the lines before it hold the entries before it.
int SearchRoot(Selective& s, int side, int depth, int alpha, int beta, int line) {
    Position& pos = s.pos;
    s.ctx.nodeCount++;
    int loneKing = 0;
    int inCheck = 0;
    const int eval = ScoreLeaf(s.ctx, pos, side, 1, 0, 1, loneKing, inCheck);
    s.ctx.selective.staticEval[1] = inCheck ? NO_STATIC_EVAL : eval;
    const int enemy = otherSide[side];
    int best = -SCORE_NONE;
    Move childLine[PLY_TABLE_SIZE];
    const int first = s.ctx.tree.plyStart[1] + line;
    for (int i = first; i < s.ctx.tree.plyStart[2]; i++) {
        const MoveNode move = s.ctx.tree.nodes[i];
        ReportRootMove(s.ctx, pos, i);
        UndoValues undo;
        ApplyLegalMove(s, side, 1, move, undo, inCheck);
        const int newDepth = depth - 1;
        int v;
        if (i == first) {
            v = -Search(s, enemy, 2, newDepth, -beta, -alpha, childLine, true, false);
        } else {
            // A level that may play another move within its margin needs the true scores there.
            const int low = alpha - s.ctx.rootChoiceMargin > -SCORE_NONE ? alpha - s.ctx.rootChoiceMargin : -SCORE_NONE;
            v = -Search(s, enemy, 2, newDepth, -low - 1, -low, childLine, true, true);
            if (v > low && v < beta) v = -Search(s, enemy, 2, newDepth, -beta, -low, childLine, true, false);
        }
        RetractMove(pos, side, move, undo);
        if (s.ctx.stop) break;
        s.ctx.tree.nodes[i].score = v;
        if (v > best) best = v;
        if (v > alpha) {
            alpha = v;
            CopyLine(LineMoves(s.ctx, line), childLine, 1, move);
            BringRootMoveTo(s, i, first);
            // The later lines are told once the iteration has them all.
            if (depth > 1 && line == 0)
                ReportBestLine(s.ctx, pos, side, v, s.ctx.bestLine, v >= beta ? LineBound::Lower : LineBound::Improved);
            if (v >= beta) break;
        }
    }
    return best;
}

// Leaves only the legal root moves; with none, the root entry stands for "no legal move".
void KeepLegalRootMoves(Selective& s, int side) {
    Position& pos = s.pos;
    int kept = s.ctx.tree.plyStart[1];
    for (int i = s.ctx.tree.plyStart[1]; i < s.ctx.tree.plyStart[2]; i++)
        if (LeavesKingSafe(pos, side, s.ctx.tree.nodes[i])) s.ctx.tree.nodes[kept++] = s.ctx.tree.nodes[i];
    s.ctx.tree.plyStart[2] = kept;
    if (kept == s.ctx.tree.plyStart[1]) s.ctx.tree.nodes[0] = MoveNode{0, 0, -SCORE_MATE, NO_MOVE, MOVE_EXACT};
}

// The iteration at s.ctx.depth for the line-th best line (from 0), its
// window widened until the score lies inside it.
int SearchIteration(Selective& s, int side, int lastScore, int line) {
    int window = ASPIRATION_WINDOW;
    int alpha = s.ctx.depth > 1 ? lastScore - window : -SCORE_NONE;
    int beta = s.ctx.depth > 1 ? lastScore + window : SCORE_NONE;
    for (;;) {
        const int v = SearchRoot(s, side, s.ctx.depth, alpha, beta, line);
        if (s.ctx.stop) return s.ctx.tree.nodes[s.ctx.tree.plyStart[1] + line].score;
        window += window / 2;
        if (v <= alpha && alpha > -SCORE_NONE) {
            ReportDepth(s.ctx, '-');
            alpha = v - window < -SCORE_NONE ? -SCORE_NONE : v - window;
        } else if (v >= beta && beta < SCORE_NONE) {
            ReportDepth(s.ctx, '+');
            beta = v + window > SCORE_NONE ? SCORE_NONE : v + window;
        } else {
            return v;
        }
    }
}

// How many best lines the search looks for: as asked, but no more than the root has moves.
int LinesSought(const SearchContext& ctx) {
    const int asked = ctx.settings.lines < 1                  ? 1
                      : ctx.settings.lines > MAX_SEARCH_LINES ? MAX_SEARCH_LINES
                                                              : ctx.settings.lines;
    const int moves = ctx.tree.plyStart[2] - ctx.tree.plyStart[1];
    return asked < moves ? asked : moves;
}

// Orders the iteration's lines by their scores, best first, their root
// entries with them; a later line may come out above one found before it
// when the search is not quite stable.
void SortLines(Selective& s, int lines) {
    for (int k = 1; k < lines; k++)
        for (int j = k; j > 0 && s.ctx.lineScores[j] > s.ctx.lineScores[j - 1]; j--) {
            const int root = s.ctx.tree.plyStart[1];
            std::swap(s.ctx.tree.nodes[root + j], s.ctx.tree.nodes[root + j - 1]);
            std::swap_ranges(LineMoves(s.ctx, j), LineMoves(s.ctx, j) + PLY_TABLE_SIZE, LineMoves(s.ctx, j - 1));
            std::swap(s.ctx.lineScores[j], s.ctx.lineScores[j - 1]);
        }
}

// The lines after the first of this iteration (MultiPV), each the best of the
// root moves no line has taken yet, around its own last score; then all of
// them in order. False when the search was stopped.
bool SearchLaterLines(Selective& s, int side, int lines) {
    for (int k = 1; k < lines; k++) {
        const int v = SearchIteration(s, side, s.ctx.lineScores[k], k);
        if (s.ctx.stop) return false;
        s.ctx.lineScores[k] = v;
        s.ctx.tree.nodes[s.ctx.tree.plyStart[1] + k].score = v;
    }
    SortLines(s, lines);
    return true;
}
}  // namespace

void IterateSelective(SearchContext& ctx, Position& pos, int side, int depthLimit) {
    Selective s{ctx, pos};
    KeepLegalRootMoves(s, side);
    if (ctx.tree.plyStart[2] == ctx.tree.plyStart[1]) {
        // Mate or stalemate, reported as one iteration would.
        ctx.depth = 1;
        ctx.selDepth = 0;
        ctx.bestLine[1] = NO_MOVE;
        const int mated = IsSquareAttacked(pos, pos.pieceSquares[side][0], otherSide[side]);
        ReportBestLine(ctx, pos, side, mated ? -SCORE_MATE : DrawScore(ctx, side), ctx.bestLine, LineBound::Complete);
        return;
    }
    if (pos.repetitionCounts[side][pos.positionKey & 0xFF] > 0) ctx.rootRepeats = CountRepetitions(pos);
    // History carries over from move to move within a game; killers belong to the plies of one search.
    for (auto& killers : ctx.selective.killers) killers[0] = killers[1] = NO_MOVE;
    const int lines = LinesSought(ctx);
    for (int& lineScore : ctx.lineScores) lineScore = 0;
    int score = 0;
    int next = ctx.depth + 1 + ctx.depthOffset;
    while (!ctx.stop && next <= depthLimit) {
        ctx.depth = next++;
        ctx.selDepth = 0;
        ReportDepth(ctx, ' ');
        score = SearchIteration(s, side, score, 0);
        if (ctx.stop) break;
        ctx.tree.nodes[ctx.tree.plyStart[1]].score = score;
        ctx.lineScores[0] = score;
        if (!SearchLaterLines(s, side, lines)) break;
        score = ctx.lineScores[0];
        for (int k = 0; k < lines; k++)
            ReportBestLine(ctx, pos, side, ctx.lineScores[k], LineMoves(ctx, k), LineBound::Complete, k + 1);
        const bool mateSeen = IsMateScore(score) && SCORE_MATE - std::abs(score) <= ctx.depth;
        const bool onlyMove = ctx.tree.plyStart[2] - ctx.tree.plyStart[1] == 1 && ctx.rootChoiceCount == 0;
        if (mateSeen || onlyMove || 4 * ctx.elapsed > 2 * ctx.responseTime || StrengthNodesHalfUsed(ctx) ||
            ClockSoftLimitPassed(ctx, MoveCode(ctx.bestLine[1]), score))
            s.ctx.stop = 1;
    }
}
