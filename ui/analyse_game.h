// Analyse Game: every position of the game (its start and after each ply)
// scored in turn on the analysis worker at a fixed time each, with a
// progress bar and "Cancel" under the list; the window stays usable. The
// results are kept with the game (game/game_analysis) and shown in the move
// list and the analysis view. A change of the game cancels it.
#pragma once

#include <windows.h>

// The time each position gets unless chess.ini's [Analysis]
// MillisecondsPerPosition says otherwise.
constexpr int DEFAULT_ANALYSIS_MS_PER_POSITION = 1000;
// Tests set it (milliseconds, 0: the setting's) to analyse quickly.
extern int analysisMsOverride;

void CommandAnalyseGame(HWND window);
// "Cancel", and whatever changes the game: the positions scored are dropped.
void CancelGameAnalysis(HWND window);
// Cancels the run when the game is no longer the one it analyses.
void CancelGameAnalysisIfChanged(HWND window);
bool GameAnalysisRunning();

// MSG_ANALYSIS_REPORT and MSG_ANALYSIS_DONE of the game's analysis.
void OnGameAnalysisReport(HWND window);
void OnGameAnalysisDone(HWND window, WPARAM number);
