#include "live_analysis.h"

#include <string>

#include "analysis_panel.h"
#include "analysis_worker.h"
#include "board_arrow.h"
#include "browse_state.h"
#include "engine/position/tables.h"
#include "evaluation_bar.h"
#include "game/analysis_text.h"
#include "game/ending.h"
#include "game/game_moves.h"
#include "resource.h"
#include "search_worker.h"
#include "turn_state.h"
#include "window_state.h"

int analysisOn = 0;
int analysisLines = 1;

namespace {

// A position as the panel knows it: enough to tell whether the board still
// shows it, and the side to move and the move number its lines start from.
struct Root {
    uint32_t key = 0;
    uint32_t lock = 0;
    int movesPlayed = -1;
    int side = WHITE;
    int fullmove = 1;
};

bool SameRoot(const Root& a, const Root& b) {
    return a.key == b.key && a.lock == b.lock && a.movesPlayed == b.movesPlayed && a.side == b.side;
}

Root RootOf(Position& pos) {
    ReplayGame(pos);
    return Root{pos.positionKey, pos.positionLock, pos.movesPlayed, gameRecord.side, gameRecord.fullmove};
}

Position& ShownPosition() { return browsedPly >= 0 ? browsedPosition : gamePosition; }

// The live analysis running: its root, and its number.
Root liveRoot;
unsigned liveNumber = 0;
bool restartPosted = false;
// The move the computer's thinking on the user's time follows.
Move predictedMove = NO_MOVE;

bool LiveAnalysisRunning() {
    return AnalysisRunning() && RunningAnalysisOwner() == AnalysisOwner::Live && RunningAnalysisNumber() == liveNumber;
}

// The turn has settled, the computer is not searching, the board is no
// board being set up and no game is being analysed.
bool MayAnalyse() {
    return analysisOn && windowAlive && rayNext && !setupMode && !TurnInProgress() &&
           !(AnalysisRunning() && RunningAnalysisOwner() == AnalysisOwner::Game);
}

void ClearShownLines(HWND window) {
    SetAnalysisPanelText(window, "");
    SetArrow(window, analysisArrow, NO_MOVE);
}

void ShowViews(HWND window) {
    ShowAnalysisPanel(window, analysisOn ? 1 + analysisLines : 0);
    evaluationBarShown = analysisOn != 0;
    NoteSearchLinesWanted(analysisOn != 0);
    if (!analysisOn) {
        SetAnalysisPanelText(window, "");
        analysisArrow = NO_MOVE;
    }
    InvalidateRect(window, nullptr, TRUE);
}

// The panel's text of a report from root (pos, as at says): its depth and
// speed, then each line with its score (for scoreSide) first. A predicted
// move (NO_MOVE for none) leads every line.
std::string PanelText(Position& pos, const Root& at, const AnalysisReport& report, int scoreSide, Move predicted) {
    const GameEnding over = EndingOf(pos, at.side);
    if (over == GameEnding::CHECKMATE) return "Checkmate";
    if (over == GameEnding::STALEMATE) return "Stalemate";
    const int depth = report.lineCount > 0 ? report.lines[0].depth : 0;
    const int selDepth = report.lineCount > 0 ? report.lines[0].selDepth : 0;
    std::string text = "Depth " + std::to_string(depth);
    if (selDepth > depth) text += "/" + std::to_string(selDepth);
    text += "   " + NodeRateText(report.nodeRate);
    for (int i = 0; i < report.lineCount && i < analysisLines; i++) {
        const AnalysisLine& line = report.lines[i];
        Move moves[MAX_ANALYSIS_MOVES + 1];
        int count = 0;
        if (predicted != NO_MOVE) moves[count++] = predicted;
        for (int k = 0; k < line.length; k++) moves[count++] = line.moves[k];
        text += "\r\n" + AnalysisScoreText(line.score, scoreSide) + "  " +
                AnalysisLineText(pos, at.side, at.fullmove, moves, count);
    }
    return text;
}

void ShowReport(HWND window, Position& pos, const Root& at, const AnalysisReport& report, int scoreSide,
                Move predicted) {
    SetAnalysisPanelText(window, PanelText(pos, at, report, scoreSide, predicted));
    if (report.lineCount == 0) {
        SetArrow(window, analysisArrow, NO_MOVE);
        // A game over on the board has no line, but its bar is known: all of it to the side mating.
        const GameEnding over = EndingOf(pos, at.side);
        if (over == GameEnding::CHECKMATE) SetWhiteShare(window, WhiteShareOfScore(-SCORE_MATE, at.side));
        if (over == GameEnding::STALEMATE) SetWhiteShare(window, WhiteShareOfScore(0, at.side));
        return;
    }
    const AnalysisLine& best = report.lines[0];
    const Move first = predicted != NO_MOVE ? predicted : best.length > 0 ? best.moves[0] : NO_MOVE;
    // The arrow only on the position its line starts from.
    const bool shown = SameRoot(at, RootOf(ShownPosition()));
    SetArrow(window, analysisArrow, shown ? MoveCode(first) : NO_MOVE);
    SetWhiteShare(window, WhiteShareOfScore(best.score, scoreSide));
}

}  // namespace

void ShowLiveAnalysisViews(HWND window) {
    // A restart posted to a window destroyed before it came is lost with it.
    restartPosted = false;
    ShowViews(window);
    NoteShownPositionChanged(window);
}

void CommandEngineAnalysis(HWND window) {
    analysisOn = !analysisOn;
    if (!analysisOn) StopLiveAnalysis();
    ShowViews(window);
    NoteShownPositionChanged(window);
}

void CommandAnalysisLines(HWND window, int id) {
    analysisLines = id - IDM_LINES_1 + 1;
    if (!analysisOn) return;
    // Started again with the new number of lines.
    StopLiveAnalysis();
    ShowViews(window);
    NoteShownPositionChanged(window);
}

void NoteShownPositionChanged(HWND window) {
    if (!analysisOn || restartPosted) return;
    restartPosted = PostMessageA(window, MSG_ANALYSIS_RESTART, 0, 0) != 0;
}

void OnAnalysisRestart(HWND window) {
    restartPosted = false;
    if (!MayAnalyse()) {
        if (analysisOn && setupMode) ClearShownLines(window);
        return;
    }
    Position& shown = ShownPosition();
    const Root at = RootOf(shown);
    if (LiveAnalysisRunning() && SameRoot(at, liveRoot)) return;
    liveRoot = at;
    ClearShownLines(window);
    AnalysisLimits limits;
    limits.lines = analysisLines;
    liveNumber = StartAnalysis(window, shown, at.side, limits, AnalysisOwner::Live);
}

void StopLiveAnalysis() {
    if (LiveAnalysisRunning()) StopAnalysis();
}

void OnLiveAnalysisReport(HWND window) {
    AnalysisReport report;
    if (!LiveAnalysisRunning() || !TakeAnalysisReport(report)) return;
    // A report of the position the board showed before its restart arrived.
    Position& shown = ShownPosition();
    if (!SameRoot(liveRoot, RootOf(shown))) return;
    ShowReport(window, shown, liveRoot, report, liveRoot.side, NO_MOVE);
}

void OnLiveAnalysisDone(HWND window, WPARAM number) {
    // Stopped, or ended by itself (a position without a move, a mate it
    // has seen to the end): what it found stands.
    AnalysisReport report;
    if (!TakeAnalysisResult(number, report) || number != liveNumber) return;
    Position& shown = ShownPosition();
    if (SameRoot(liveRoot, RootOf(shown))) ShowReport(window, shown, liveRoot, report, liveRoot.side, NO_MOVE);
}

void OnComputerSearchStart(Move predicted) {
    StopLiveAnalysis();
    predictedMove = predicted;
}

void ShowComputerSearchLine(HWND window) {
    AnalysisReport report;
    if (!TakeSearchLine(report) || !analysisOn || searchNesting == 0) return;
    // The search works on a copy of the game's position, with the predicted
    // move made when it thinks on the user's time; the game's stays as it is.
    const Root at = RootOf(gamePosition);
    const bool pondering = playSearchNesting == 0;
    ShowReport(window, gamePosition, at, report, pondering ? otherSide[at.side] : at.side,
               pondering ? predictedMove : NO_MOVE);
}
