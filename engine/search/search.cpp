#include "search.h"

#include <cstdlib>

#include "../eval/attackmap.h"
#include "../eval/evaluate.h"
#include "../position/attack.h"
#include "../position/dead.h"
#include "../position/legal.h"
#include "../position/makemove.h"
#include "../position/movegen.h"
#include "search_clock.h"
#include "killers.h"
#include "repetition.h"
#include "report.h"
#include "strength.h"
#include "ttable.h"

namespace {
// The fifty-move rule: a position this many half-moves after the last capture
// or pawn move is drawn, unless the move that reached it gave mate.
constexpr int FIFTY_MOVE_PLIES = 100;

// At the root, the time still wanted after move index i, from how the best
// score so far compares with the running average and with this move's score.
int RootExtraTime(const SearchContext& ctx, int best, int alpha, int moveScore) {
    int d1 = best - ctx.scoreAverage;
    int d2 = best - moveScore;
    int m = ctx.scoreMargin;
    int r = ctx.responseTime;
    if (best < alpha) return 10 * r;
    if (d1 > -m && d2 > 4 * m) return -(r / 3);
    if (d1 > -m) return 0;
    if (d1 > -3 * m) return r;
    if (d1 > -9 * m) return 3 * r;
    return 5 * r;
}

// The reply to the move just searched at ply takes the king.
int IllegalMoveScore(int ply, int score) { return score == -KingCaptureAt(ply + 1); }

// The move just searched at ply reached the hundredth reversible half-move:
// a draw, unless it was illegal or gave mate.
int FiftyMoveDraw(const SearchContext& ctx, int ply, int score) {
    if (ctx.reversibleMoves[ply + 1] < FIFTY_MOVE_PLIES) return 0;
    const int illegal = IllegalMoveScore(ply, score);
    const int mates = score == MateAt(ply) && ctx.checkingPiece[ply + 1] != 0;
    return !illegal && !mates;
}

int FullEvaluationWanted(const SearchContext& ctx, int ply, int alpha, int beta, int s) {
    if (ply == 1 || ply < ctx.depth) return 1;
    if (ply == ctx.depth) return 0;
    int window = ctx.settings.evalWindow;
    if (ply <= ctx.depth + 2) return alpha - window < s && s < beta + window;
    return alpha - 25 <= s && s <= beta + 25;
}
}  // namespace

int LazyLeafScore(const SearchContext& ctx, const Position& pos, int side, int ply, int increment) {
    return pos.material[side] - ctx.positionalPart[ply] - pos.material[otherSide[side]] - increment;
}

int ScoreLeaf(SearchContext& ctx, Position& pos, int side, int ply, int s, int full, int& loneKing, int& inCheck) {
    int enemy = otherSide[side];
    EvalState& es = ctx.eval;
    es.hangingCount[WHITE] = 0;
    es.hangingCount[BLACK] = 0;
    loneKing = IsBareKingEnding(pos);
    int ownKing = pos.pieceSquares[side][0];
    int enemyKing = pos.pieceSquares[enemy][0];
    if (!loneKing && full) {
        BuildAttackMap(pos, side, es.attackMap[side]);
        if (es.attackMap[side][enemyKing] > 0) return KingCaptureAt(ply);
        BuildAttackMap(pos, enemy, es.attackMap[enemy]);
        inCheck = es.attackMap[enemy][ownKing] > 0;
        EvaluatePosition(es, pos, side, s);
    } else {
        if (IsSquareAttacked(pos, enemyKing, side)) return KingCaptureAt(ply);
        inCheck = IsSquareAttacked(pos, ownKing, enemy);
        if (loneKing) EvaluateBareKingEnding(es, pos, side, s);
    }
    ctx.positionalPart[ply + 1] = s - pos.material[side] + pos.material[enemy];
    ctx.checkingPiece[ply] = inCheck && pos.lastTo >= 0 ? pos.squarePiece[pos.lastTo] : 0;
    return s;
}

int EvaluateLeaf(SearchContext& ctx, Position& pos, int side, int ply, int alpha, int beta, int increment,
                 int& loneKing, int& inCheck) {
    const int s = LazyLeafScore(ctx, pos, side, ply, increment);
    return ScoreLeaf(ctx, pos, side, ply, s, FullEvaluationWanted(ctx, ply, alpha, beta, s), loneKing, inCheck);
}

int SearchNode(SearchContext& ctx, Position& pos, int side, int ply, int depth, int alpha, int beta, Move* line,
               int& repeats) {
    int enemy = otherSide[side];
    ctx.nodeCount++;

    repeats = 0;
    if (ply <= ctx.depth + 3 && pos.repetitionCounts[side][pos.positionKey & 0xFF] > 0) repeats = CountRepetitions(pos);
    // A repetition reached by an illegal move is still an illegal move.
    if (repeats == 1 && ply > 1 && !IsSquareAttacked(pos, pos.pieceSquares[enemy][0], side)) return 0;

    int loneKing = 0;
    int inCheck = 0;
    int s = EvaluateLeaf(ctx, pos, side, ply, alpha, beta, ctx.positionalIncrement, loneKing, inCheck);
    if (s > SCORE_MATE_BOUND) {
        line[ply] = NO_MOVE;
        return s;
    }
    // Settled here, whatever the depth or the window: a bound passed up as the
    // score would hide the mate behind the draw.
    if (ply > 1 && ctx.reversibleMoves[ply] >= FIFTY_MOVE_PLIES) {
        line[ply] = NO_MOVE;
        return inCheck && !HasLegalMove(pos, side) ? -MateAt(ply - 1) : 0;
    }
    if (ply > 1 && IsDeadPosition(pos)) {
        line[ply] = NO_MOVE;
        return 0;
    }

    if (depth > 0) {
        if (inCheck) {
            if (depth < 2) depth = 2;
        } else if (ctx.pawnPushFlag[ply - 1]) {
            depth++;
        } else if (ctx.settings.recaptureExtension && alpha < s && s < beta && ply > 2 && ctx.captureFlag[ply - 1] &&
                   ctx.captureFlag[ply - 2]) {
            depth++;
        }
    } else if (s >= alpha &&
               (inCheck || ctx.pawnPushFlag[ply - 1] || (ctx.eval.hangingCount[side] > 1 && ply == ctx.depth + 1))) {
        depth = 1;
    } else if (s <= beta && ply > 4 && ply < ctx.depth + 4 && ctx.checkingPiece[ply - 1] != 0 &&
               ctx.checkingPiece[ply - 3] != 0 && ctx.checkingPiece[ply - 1] != ctx.checkingPiece[ply - 3]) {
        depth = 1;
    }

    if (depth > 0 && ctx.table->hashOn && ply > 1) {
        if (!ctx.table->Probe(pos, side, ply, depth, alpha, beta, s, ctx.suggestedMove)) line[ply] = ctx.suggestedMove;
        line[ply + 1] = NO_MOVE;
        if (beta == EXACT_HIT) return s;
        if (alpha > beta) return alpha;
    }

    int horizon = ctx.depth == 1 ? 7 : 11;
    if (ply > ctx.depth + horizon) return s;
    if (depth < 1 && s > beta) return s;

    MoveTree& tree = ctx.tree;
    if (ply > 1) {
        if (tree.plyStart[ply] > TREE_SIZE - MAX_NODE_MOVES) return s;
        if (depth > 0) {
            SetPreferredMoves(ctx, ply);
            GenerateAllMoves(pos, tree, ctx.order, side, ply);
        } else {
            GenerateCaptures(pos, tree, side, ply);
        }
    }
    int first = tree.plyStart[ply];
    int end = tree.plyStart[ply + 1];
    if (first == end) return s;

    int cutAllowed = depth < 1 && ply > ctx.depth + 1 && ctx.checkingPiece[ply - 1] == 0 && !loneKing;
    int best = depth > 0 ? -SCORE_NONE : s;
    if (best > alpha) alpha = best;
    int bestIndex = first;
    Move nextLine[PLY_TABLE_SIZE];

    for (int i = first; i < end && best <= beta; i++) {
        if (!ctx.stop) ctx.reporter->MoveSearched();
        if (ply > 1) BringBestToFront(tree, i, end - 1);
        MoveNode& node = tree.nodes[i];
        // A root move settled in an earlier iteration is not searched again; it
        // keeps the reply it had.
        nextLine[ply + 1] = node.flags & MOVE_EXACT ? node.reply : NO_MOVE;
        nextLine[ply + 2] = NO_MOVE;
        if (cutAllowed && s + node.score < alpha) break;

        if (ply == 1) {
            ReportRootMove(ctx, pos, i);
            if (i > first) ctx.extraTime = RootExtraTime(ctx, best, alpha, node.score);
        }

        if (!(node.flags & MOVE_EXACT)) {
            const int resetsCount = pos.squarePiece[node.from] == PAWN || pos.squarePiece[node.to] != NO_PIECE;
            ctx.reversibleMoves[ply + 1] = resetsCount ? 0 : ctx.reversibleMoves[ply] + 1;
            UndoValues undo;
            ApplyMove(pos, side, node, undo, ctx.positionalIncrement);
            ctx.captureFlag[ply] = node.flags & MOVE_CAPTURE;
            ctx.pawnPushFlag[ply] = node.flags & MOVE_PAWN_TO_SEVENTH;
            ctx.priorMoveScore[ply] = node.score;
            ctx.suggestedMove = node.reply;
            int childRepeats = 0;
            // Below a weaker level's best root move its margin is searched
            // exactly, so that its choice sees true scores.
            const int childAlpha = ply == 1 ? alpha - ctx.rootChoiceMargin : alpha;
            node.score = -SearchNode(ctx, pos, enemy, ply + 1, depth > 0 ? depth - 1 : 0, -beta, -childAlpha, nextLine,
                                     childRepeats);
            // A dead position is a draw for good, with no bonus to earn.
            if (IsMateScore(node.score) || (IsDeadPosition(pos) && !IllegalMoveScore(ply, node.score)))
                node.flags |= MOVE_EXACT;
            else if (childRepeats == 1)
                node.score /= 2;
            if (childRepeats >= 2 || (node.score == MateAt(ply) && ctx.checkingPiece[ply + 1] == 0) ||
                FiftyMoveDraw(ctx, ply, node.score)) {
                node.flags |= MOVE_DRAW | MOVE_EXACT;
                node.score = DrawScore(ctx, side);
            }
            node.reply = MoveCode(nextLine[ply + 1]);
            RetractMove(pos, side, node, undo);
        }

        if (node.score > best && !ctx.stop) {
            const int legal = !IllegalMoveScore(ply, node.score);
            // The depth bonus keeps the first of near-equal moves; against a lone
            // king a few points a square are the whole plan, and it would hide them.
            if (depth > 0 && !loneKing && node.score > alpha && !(node.flags & MOVE_EXACT)) node.score += depth;
            best = node.score;
            bestIndex = i;
            if (best > alpha) alpha = best;
            // A settled root move still leading keeps the whole line it was
            // settled with; until a legal move is found the node has no line.
            const int keepsLine =
                ply == 1 && (node.flags & MOVE_EXACT) && line[1] == LineMove(node.from, node.to, node.flags);
            if (!keepsLine) {
                int k = ply + 1;
                for (; legal && k < PLY_TABLE_SIZE - 1 && nextLine[k] != NO_MOVE; k++) line[k] = nextLine[k];
                line[k] = NO_MOVE;
                line[ply] = legal ? LineMove(node.from, node.to, node.flags) : NO_MOVE;
            }
            if (ply == 1) {
                if (best > tree.nodes[0].score) {
                    MoveNode held = tree.nodes[i];
                    for (int j = i; j > 0; j--) tree.nodes[j] = tree.nodes[j - 1];
                    tree.nodes[0] = held;
                    bestIndex = 0;
                }
                if (ctx.depth > 2)
                    ReportBestLine(ctx, pos, side, best, line, best > beta ? LineBound::Lower : LineBound::Improved);
            }
        }

        if (ctx.nodeCount > ctx.nextClockCheck) CheckSearchClock(ctx);
        if (ctx.stop) return -ctx.priorMoveScore[ply - 1];
    }

    Move bestMove = MakeMove(tree.nodes[bestIndex].from, tree.nodes[bestIndex].to);
    if (ctx.table->hashOn && ply <= ctx.depth && repeats == 0 && best == alpha)
        ctx.table->Store(pos, side, ply, best, depth, alpha, beta, bestMove);
    if (depth > 0) UpdateMoveOrdering(ctx, pos, side, ply, depth, bestMove, best, beta);
    return best;
}
