// Analyse Game: every position of the game scored in turn on the analysis
// worker, with a progress bar and Cancel beside the list.
#pragma once

#include <windows.h>

// MSG_ANALYSIS_REPORT and MSG_ANALYSIS_DONE of the game's analysis.
void OnGameAnalysisReport(HWND window);
void OnGameAnalysisDone(HWND window, WPARAM number);
