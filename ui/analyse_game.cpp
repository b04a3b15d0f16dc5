/*
 * Walks a game position by position, scoring each from White's side, and keeps the scores and best
 * moves with the game at the end. The walk is a chain of messages, not a loop that waits:
 * AnalyseNext starts one search and returns, and OnGameAnalysisDone stores its result and calls
 * AnalyseNext again. The state between the two is in run, where the number of scores is also the
 * index of the next position. Before a search's result is stored, the run is compared with the
 * game, and a difference cancels it.
 */
#include "analyse_game.h"

#include <string>
#include <vector>

#include "analysis_view.h"
#include "analysis_worker.h"
#include "engine/position/legal.h"
#include "engine/search/line.h"
#include "game/ending.h"
#include "game/fen_write.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "game/ini_number.h"
#include "game/record_position.h"
#include "game/san.h"
#include "live_analysis.h"
#include "move_list.h"
#include "settings_file.h"
#include "window_state.h"

int analysisMsOverride = 0;

namespace {
// chess.ini's [Analysis] MillisecondsPerPosition, within these bounds.
constexpr const char* ANALYSIS_SECTION = "Analysis";
constexpr const char* MS_PER_POSITION_KEY = "MillisecondsPerPosition";
constexpr int FEWEST_MS_PER_POSITION = 10;
constexpr int MOST_MS_PER_POSITION = 600000;

// The run under way: the game it analyses (known by its start and its
// moves, as the analysis kept is), the positions scored so far and the
// position being searched.
struct Run {
    bool active = false;
    std::string startFen;
    std::vector<std::string> san;
    int firstSide = WHITE;
    int msPerPosition = DEFAULT_ANALYSIS_MS_PER_POSITION;
    std::vector<int> scores;
    std::vector<std::string> best;
    Position searched;
};
Run run;

int MsPerPosition() {
    if (analysisMsOverride > 0) return analysisMsOverride;
    char text[16] = "";
    int ms = DEFAULT_ANALYSIS_MS_PER_POSITION;
    if (ReadSetting(ANALYSIS_SECTION, MS_PER_POSITION_KEY, "", text, sizeof text) > 0)
        ReadIniNumber(text, FEWEST_MS_PER_POSITION, MOST_MS_PER_POSITION, ms);
    return ms;
}

// The start and one position after each ply: 40 plies make 41.
int Positions() { return static_cast<int>(run.san.size()) + 1; }

// The replay goes first, since the record is read right after it. The move counts are compared
// before the loop, which keeps its index within run.san.
bool SameGame() {
    if (setupMode) return false;
    ReplayGame(gamePosition);
    if (gameRecord.moves != static_cast<int>(run.san.size()) || StartFen(gamePosition) != run.startFen) return false;
    for (int i = 0; i < gameRecord.moves; i++)
        if (run.san[i] != gameRecord.san[i]) return false;
    return true;
}

// The progress total goes to 0 before the list is placed, so that the view's height no longer
// counts the bar's row.
void EndRun(HWND window) {
    run.active = false;
    ShowAnalysisProgress(window, 0, 0);
    PlaceMoveList(window);
    RefreshMoveList(window);
    // The live analysis rested meanwhile.
    NoteShownPositionChanged(window);
}

// The best line's first move in SAN, "" when it has none.
std::string BestSan(Position& pos, int side, const AnalysisReport& report) {
    if (report.lineCount < 1 || report.lines[0].length < 1) return "";
    const Move wanted = report.lines[0].moves[0];
    MoveNode moves[MAX_LEGAL_MOVES];
    // The line's move is looked up among the legal moves of the position, and the SAN is written
    // from the entry found.
    const int found = FindLineMove(moves, LegalMoves(pos, side, moves), wanted);
    if (found < 0) return "";
    char san[SAN_SIZE];
    WriteSan(pos, side, moves[found], san);
    return san;
}

int SideAt(int position) { return position % 2 == 0 ? run.firstSide : otherSide[run.firstSide]; }

// The score of a position over on the board, from White's side: no search needed.
bool KnownScore(Position& pos, int side, int& whiteScore) {
    const GameEnding ending = EndingOf(pos, side);
    if (ending == GameEnding::NONE) return false;
    // The side to move is the one mated: White to move gives -SCORE_MATE, Black to move
    // SCORE_MATE. Other endings count 0.
    whiteScore = ending != GameEnding::CHECKMATE ? 0 : side == WHITE ? -SCORE_MATE : SCORE_MATE;
    return true;
}

// Scores the positions that need no search and starts the search of the
// next that does; at the end keeps the analysis with the game.
void AnalyseNext(HWND window) {
    while (static_cast<int>(run.scores.size()) < Positions()) {
        const int position = static_cast<int>(run.scores.size());
        PositionAfterPly(gamePosition, position, run.searched);
        int score;
        if (!KnownScore(run.searched, SideAt(position), score)) {
            StartAnalysis(window, run.searched, SideAt(position), AnalysisLimits{run.msPerPosition, 1},
                          AnalysisOwner::Game);
            ShowAnalysisProgress(window, position, Positions());
            return;
        }
        run.scores.push_back(score);
        // An empty best move keeps both lists the same length, entry for entry.
        run.best.emplace_back();
    }
    KeepGameAnalysis(gamePosition, JudgedAnalysis(run.scores, run.best, run.firstSide));
    EndRun(window);
}
}  // namespace

void CommandAnalyseGame(HWND window) {
    if (setupMode) return;
    StopAnalysis();
    ReplayGame(gamePosition);
    run.active = true;
    run.startFen = StartFen(gamePosition);
    run.san.assign(gameRecord.san, gameRecord.san + gameRecord.moves);
    run.firstSide = gameRecord.startSide;
    run.msPerPosition = MsPerPosition();
    run.scores.clear();
    run.best.clear();
    ShowAnalysisProgress(window, 0, Positions());
    PlaceMoveList(window);
    AnalyseNext(window);
}

void CancelGameAnalysis(HWND window) {
    if (!run.active) return;
    // An analysis that belongs to the live panel is left running.
    if (RunningAnalysisOwner() == AnalysisOwner::Game) StopAnalysis();
    EndRun(window);
}

void CancelGameAnalysisIfChanged(HWND window) {
    if (run.active && !SameGame()) CancelGameAnalysis(window);
}

bool GameAnalysisRunning() { return run.active; }

void OnGameAnalysisReport(HWND) {
    AnalysisReport report;
    // Taken and dropped: the worker posts no further report message until the last one is taken.
    TakeAnalysisReport(report);
}

void OnGameAnalysisDone(HWND window, WPARAM number) {
    AnalysisReport report;
    // Taking the result also joins the worker's thread, so it comes before the check of
    // run.active.
    if (!TakeAnalysisResult(number, report) || !run.active) return;
    if (!SameGame()) {
        CancelGameAnalysis(window);
        return;
    }
    const int position = static_cast<int>(run.scores.size());
    const int side = SideAt(position);
    const int score = report.lineCount > 0 ? report.lines[0].score : 0;
    // Scores come from the side to move: 50 with Black to move is kept as -50.
    run.scores.push_back(side == WHITE ? score : -score);
    run.best.push_back(BestSan(run.searched, side, report));
    AnalyseNext(window);
}
