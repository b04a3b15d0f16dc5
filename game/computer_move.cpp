#include "computer_move.h"

#include <cstdio>
#include <memory>

#include "../engine/position/makemove.h"
#include "../engine/position/notation.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search_clock.h"
#include "../engine/search/state.h"
#include "../resources/strings.h"
#include "game_clock.h"

namespace {

// Whether an earlier move of this game by the side that just moved foresaw
// the same coming mate; its box was shown then.
bool ComingMateShownBefore(const Position& pos, int text) {
    for (int i = pos.movesPlayed - 2; i >= 1; i -= 2)
        if (ComingMateText(pos.gameList[i].score) == text) return true;
    return false;
}

}  // namespace

void BeginComputerSearch(const SearchContext& ctx, int side, int mode) {
    if (mode != MODE_PONDER) clockSide = side;
    ShowTurn();
    if (ctx.depth == 0 && mode == MODE_PLAY) hintMove = NO_MOVE;
}

void AnnounceComputerMove(const SearchContext& ctx, const Position& pos, WindowHandle window, const MoveNode& chosen,
                          const FormattedMove& move) {
    RefreshBoard(window, chosen.from, chosen.to, 0, chosen.flags);
    char text[32] = "";
    if (move.text[0]) std::snprintf(text, sizeof text, "My move is %s", move.text);
    SetStatusText(STATUS_COMPUTER_MOVE, text);
    // The turn line under a box tells what the box does.
    ShowTurn();
    int box = 0;
    if (chosen.flags & MOVE_DRAW)
        box = IDS_DRAW_GAME;
    else if (chosen.score == -SCORE_MATE)
        box = IDS_OPPONENT_MATES;
    else if (chosen.score == MateAt(1))
        box = IDS_COMPUTER_MATES;
    else if (const int coming = ComingMateText(chosen.score); coming && !ComingMateShownBefore(pos, coming))
        box = coming;
    if (box) StringBox(window, box, IDS_CAPTION);
    FrontEndReporter reporter;
    if (options.statsShown) ReportNodes(reporter, ctx.nodeCount, ctx.nodeRate);
}

void PlayComputerMove(SearchContext& ctx, Position& pos, WindowHandle window, int side, const SearchResult& result) {
    if (result.recordFull) {
        options.gameOver = 1;
        return;
    }
    const int enemy = otherSide[side];
    const MoveNode& chosen = result.chosen;
    const int score = chosen.score;
    hintMove = result.hint;
    MeasureNodeRate(ctx, SecondsSinceTurnStart());
    UpdateElapsedTime(1);
    const int moved = score > -SCORE_MATE && result.rootRepeats <= 2;
    // Without a move the last entry is the user's, and stays as it was.
    FormattedMove text{};
    if (moved) {
        // Formatted before it is applied, so that a promotion keeps its letter.
        text = FormatMove(pos, chosen.from, chosen.to, chosen.flags);
        UndoValues undo;
        int increment;
        ApplyMove(pos, side, chosen, undo, increment);
        GameEntry& entry = pos.gameList[pos.movesPlayed];
        entry.score = score;
        entry.nodes = result.nodes;
        entry.time = elapsedTime;
        entry.depth = result.depth;
    }
    // Charged before the announcement: a box waiting for the user shows the
    // clock the game has.
    if (moved) {
        ChargeMove(gameClock, pos, side, ClockNowMs());
        ShowSideClock(side, 0);
    }

    // A computer that cannot or will not move ends the game; otherwise the
    // turn would pass back with its own side still to move. Settled before
    // the announcement, whose box waits with the turn line showing.
    if (score == -SCORE_MATE || score == MateAt(1) || !moved) options.gameOver = 1;
    if (options.gameOver) hintMove = NO_MOVE;
    if (moved) RestartDrawCountsAfter(pos, chosen.to, chosen.flags);
    if ((chosen.flags & MOVE_DRAW) && options.bothSides) options.gameOver = 1;
    if (pos.movesPlayed > GAME_MOVE_LIMIT) options.gameOver = 1;
    clockSide = enemy;
    AnnounceComputerMove(ctx, pos, window, chosen, text);
    ForgetSearch(ctx);
}

void ChooseComputerMove(SearchContext& ctx, Position& pos, WindowHandle window, int side, int mode) {
    BeginComputerSearch(ctx, side, mode);
    // The search's own copy: the Game List makes a position too large for the stack.
    const auto copy = std::make_unique<Position>(pos);
    ctx.stop = 0;
    const SearchResult result = SearchMove(ctx, *copy, side, mode);
    if (mode == MODE_PLAY) PlayComputerMove(ctx, pos, window, side, result);
}
