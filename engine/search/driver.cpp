#include "driver.h"

#include <cstdlib>

#include "../position/notation.h"
#include "../eval/evaluate.h"
#include "../eval/examine.h"
#include "../eval/mate_table.h"
#include "../position/attack.h"
#include "../position/legal.h"
#include "../position/makemove.h"
#include "../position/movegen.h"
#include "../position/options.h"
#include "book.h"
#include "clock.h"
#include "killers.h"
#include "repetition.h"
#include "report.h"
#include "search.h"
#include "selective.h"
#include "strength.h"
#include "ttable.h"

Move hintMove;
int dropSearchResult;

namespace {
MoveNode rootChoices[MAX_LEGAL_MOVES];
int rootChoiceCount;

bool SameMove(const MoveNode& a, const MoveNode& b) {
    const int promotion = MOVE_PROMOTE | PROMOTION_PIECE_MASK;
    return a.from == b.from && a.to == b.to && (a.flags & promotion) == (b.flags & promotion);
}

bool RootChoiceAllowed(const MoveNode& node) {
    for (int i = 0; i < rootChoiceCount; i++)
        if (SameMove(rootChoices[i], node)) return true;
    return rootChoiceCount == 0;
}

// Leaves only the allowed moves at the root, in their order.
void KeepRootChoices() {
    int kept = plyStart[1];
    for (int i = plyStart[1]; i < plyStart[2]; i++)
        if (RootChoiceAllowed(tree[i])) tree[kept++] = tree[i];
    plyStart[2] = kept;
}

// The deepest iteration allowed: the user's setting, kept inside the per-ply tables.
int DepthLimit() {
    const int strongest = StrengthDepthLimit();
    return options.maxSearchDepth < strongest ? options.maxSearchDepth : strongest;
}

// The score of the second root move; a root with a single move has none worth considering.
int SecondRootScore() { return plyStart[2] - plyStart[1] > 1 ? tree[plyStart[1] + 1].score : -SCORE_NONE; }

// A draw, or a mate no deeper than this iteration, ends the search; a mate
// taken from the table may lie deeper, where a deeper iteration finds the
// nearer one instead of chasing a stale line.
int RootMoveSettled(int score) {
    if (!(tree[0].flags & MOVE_EXACT)) return 0;
    return !IsMateScore(score) || SCORE_MATE - std::abs(score) <= searchDepth;
}

void PlanTime(int side, int mode) {
    if (options.tcOn) {
        int divisor = movesLeft[side] + 3;
        responseTime = divisor != 0 ? clockLeft[side] / divisor - options.operatorTime : 0;
        responseTime += responseTime * movesLeft[side] / (2 * options.tcMoves + 1);
    } else {
        responseTime = options.fixedMoveTime;
    }
    if (mode == MODE_PONDER) responseTime = 99999;
    if (searchDepth > 0 && tree[0].score > gameSearch.scoreAverage - gameSearch.scoreMargin)
        responseTime -= ponderTime;
    else if (responseTime < 1)
        responseTime = 1;
    extraTime = 0;
}

void StartNewSearch(Position& pos, int side, int mode, int score) {
    ClearMoveOrdering(gameSearch);
    pos.lastTo = -1;
    gameSearch.suggestedMove = NO_MOVE;
    if (mode == MODE_PLAY) hintMove = NO_MOVE;
    for (Move& move : gameSearch.bestLine) move = NO_MOVE;
    gameSearch.rootAlpha = score - 90;
    gameSearch.rootBeta = score + 90;
    gameSearch.rootRepeats = 0;
    plyStart[1] = 0;
    SetPreferredMoves(gameSearch, 1);
    GenerateAllMoves(pos, side, 1);
    KeepRootChoices();
    for (int i = plyStart[1]; i < plyStart[2]; i++) BringBestToFront(i, plyStart[2] - 1);
    // Without a single move the root entry stands for "no legal move".
    if (plyStart[2] == plyStart[1]) tree[0] = MoveNode{0, 0, -SCORE_MATE, NO_MOVE, MOVE_EXACT};
    if (bookLines) ChooseBookMove(pos, hintMove);
    if (bookLines) stopSearch = 1;
    nodeCount = 0;
    StartReportClock();
    nextClockCheck = 0;
    gameSearch.scoreAverage = 0;
    gameSearch.scoreMargin = 20;
    StartStrengthSearch();
}

void CopyLineMoves() {
    for (int i = 1; i <= searchDepth; i++) gameSearch.lineMove[i] = MoveCode(gameSearch.bestLine[i]);
}

void Iterate(Position& pos, int side) {
    while (!stopSearch && searchDepth < DepthLimit()) {
        searchDepth++;
        ReportDepth(' ');
        int score = SearchNode(gameSearch, pos, side, 1, searchDepth, gameSearch.rootAlpha, gameSearch.rootBeta,
                               gameSearch.bestLine, gameSearch.rootRepeats);
        CopyLineMoves();
        if (score < gameSearch.rootAlpha) {
            ReportDepth('-');
            extraTime = 10 * responseTime;
            score = SearchNode(gameSearch, pos, side, 1, searchDepth, -SCORE_MATE_BOUND, score, gameSearch.bestLine,
                               gameSearch.rootRepeats);
        }
        if (score > gameSearch.rootBeta && !(tree[0].flags & MOVE_EXACT)) {
            ReportDepth('+');
            extraTime = 0;
            score = SearchNode(gameSearch, pos, side, 1, searchDepth, score, SCORE_MATE_BOUND, gameSearch.bestLine,
                               gameSearch.rootRepeats);
        }
        score = tree[0].score;
        if (!stopSearch)
            for (int i = plyStart[1] + 1; i < plyStart[2]; i++) BringBestToFront(i, plyStart[2] - 1);
        ReportBestLine(pos, side, score, gameSearch.bestLine, LineBound::Complete);
        CopyLineMoves();

        int second = SecondRootScore();
        if (score > gameSearch.scoreAverage - gameSearch.scoreMargin && score > second + 250)
            extraTime = 0;
        else if (score > gameSearch.scoreAverage - 3 * gameSearch.scoreMargin)
            extraTime = responseTime;
        else
            extraTime = 3 * responseTime;
        // A lone legal move is played at once; a root cut to a few moves is searched on.
        const bool onlyMove = second < -SCORE_MATE_BOUND && rootChoiceCount == 0;
        if (RootMoveSettled(score) || onlyMove || 4 * elapsedTime > 2 * responseTime + extraTime ||
            StrengthNodesHalfUsed(nodeCount))
            stopSearch = 1;
        if (!stopSearch) {
            gameSearch.priorMoveScore[0] = score;
            gameSearch.scoreAverage = gameSearch.scoreAverage == 0 ? score : (gameSearch.scoreAverage + score) / 2;
        }
        gameSearch.scoreMargin = 20 + std::abs(gameSearch.scoreAverage / 12);
        gameSearch.rootBeta = score + options.bWindow;
        gameSearch.rootAlpha = (gameSearch.scoreAverage < score ? gameSearch.scoreAverage : score) - options.aWindow -
                               gameSearch.scoreMargin;
    }
}
}  // namespace

void RestrictRootMoves(const MoveNode* moves, int count) {
    rootChoiceCount = count < MAX_LEGAL_MOVES ? count : MAX_LEGAL_MOVES;
    for (int i = 0; i < rootChoiceCount; i++) rootChoices[i] = moves[i];
}

void ChooseComputerMove(Position& pos, WindowHandle window, int side, int mode) {
    int enemy = otherSide[side];
    // A record at its limit takes no further move: a saved game of that length
    // loads with the game still open.
    if (pos.movesPlayed >= GAME_RECORD_LIMIT) {
        options.gameOver = 1;
        return;
    }
    stopSearch = 0;
    dropSearchResult = 0;
    if (mode != MODE_PONDER) clockSide = side;
    PlanTime(side, mode);

    PrepareEvaluation(pos);
    const int tableWasRead = BishopKnightTableReady();
    UseBishopKnightTableIfBuilt();
    // Scores stored under the rule the table replaces must not be read back.
    if (BishopKnightTableReady() != tableWasRead) ClearTTable();
    hangingCount[WHITE] = 0;
    hangingCount[BLACK] = 0;
    int score = 0;
    EvaluatePosition(pos, side, score);
    ShowTurn();

    gameSearch.reversibleMoves[1] = pos.movesPlayed - pos.fiftyMoveBase;
    if (searchDepth == 0) StartNewSearch(pos, side, mode, score);
    if (SelectiveSearchRuns())
        IterateSelective(pos, side, DepthLimit(), rootChoiceCount > 0);
    else
        Iterate(pos, side);
    // A book move stands alone; a weaker level may prefer another searched move.
    if (mode == MODE_PLAY && searchDepth > 0) ChooseStrengthMove(pos, side, gameSearch.bestLine);

    MoveNode& chosen = tree[0];
    score = chosen.score;
    if (gameSearch.rootRepeats >= 2 || score < -SCORE_NONE) chosen.flags |= MOVE_DRAW;
    // No legal move and not in check is stalemate, not a mate.
    if (score == -SCORE_MATE && !IsSquareAttacked(pos, pos.pieceSquares[side][0], enemy)) chosen.flags |= MOVE_DRAW;
    if (mode == MODE_PONDER || dropSearchResult) return;

    if (!bookLines) hintMove = MoveCode(gameSearch.bestLine[2]);
    UpdateElapsedTime(1);
    int moved = score > -SCORE_MATE && gameSearch.rootRepeats <= 2;
    if (moved) {
        // Formatted before it is applied, so that a promotion keeps its letter.
        FormatMove(pos, chosen.from, chosen.to, chosen.flags);
        UndoValues undo;
        int increment;
        ApplyMove(pos, side, chosen, undo, increment);
    } else {
        FormatMove(pos, 0, 0, 0);
    }
    // Without a move the last entry is the user's, and stays as it was.
    if (moved) {
        GameEntry& entry = pos.gameList[pos.movesPlayed];
        entry.score = score;
        entry.nodes = nodeCount;
        entry.time = elapsedTime;
        entry.depth = searchDepth;
    }
    // Charged before the announcement: a box waiting for the user shows the
    // clock the game has.
    if (options.tcOn) {
        clockLeft[side] -= elapsedTime + options.operatorTime;
        if (--movesLeft[side] == 0) ResetTimeControl();
        ShowSideClock(side, 0);
    }
    AnnounceComputerMove(pos, window);

    // A computer that cannot or will not move ends the game; otherwise the
    // turn would pass back with its own side still to move.
    if (score == -SCORE_MATE || score == MateAt(1) || !moved) options.gameOver = 1;
    if (options.gameOver) hintMove = NO_MOVE;
    if (moved) RestartDrawCountsAfter(pos, chosen.to, chosen.flags);
    if ((chosen.flags & MOVE_DRAW) && options.bothSides) options.gameOver = 1;
    if (pos.movesPlayed > GAME_MOVE_LIMIT) options.gameOver = 1;
    clockSide = enemy;
    ForgetSearch();
}
