// The live analysis: while "&Engine Analysis" is on, the engine analyses the
// position the board shows (the game's or an earlier one) on the analysis
// thread, without limit, and starts again whenever that position changes;
// the panel, the arrow and the evaluation bar show what it finds. It never
// moves and never touches the clocks. While the computer searches for its
// own move or thinks on the user's time, the analysis rests and the panel
// shows that search instead; a game's analysis pauses it too.
#pragma once

#include <windows.h>

#include "engine/position/board.h"

// The lines the panel can show (MultiPV).
constexpr int MAX_PANEL_LINES = 3;
// Kept in chess.ini: on or off (off unless chosen), and how many lines.
extern int analysisOn;
extern int analysisLines;

// At the window's creation, after the preferences are read: the views as
// the state says.
void ShowLiveAnalysisViews(HWND window);
void CommandEngineAnalysis(HWND window);
// IDM_LINES_1..IDM_LINES_3.
void CommandAnalysisLines(HWND window, int id);

// The board may show another position, or the way for the analysis is clear
// again: the analysis starts on it unless it is already analysing it. Posted,
// so that what one command changes starts one analysis.
void NoteShownPositionChanged(HWND window);
// MSG_ANALYSIS_RESTART.
void OnAnalysisRestart(HWND window);
// Before a command or a move that needs the board: the live analysis stops.
void StopLiveAnalysis();
// MSG_ANALYSIS_REPORT and MSG_ANALYSIS_DONE of a live analysis.
void OnLiveAnalysisReport(HWND window);
void OnLiveAnalysisDone(HWND window, WPARAM number);

// The computer's search starts (predicted: the move it thinks on the user's
// time after, NO_MOVE for its own move): the live analysis stops.
void OnComputerSearchStart(Move predicted);
// MSG_SEARCH_STATS: the computer's latest line, in the panel.
void ShowComputerSearchLine(HWND window);
