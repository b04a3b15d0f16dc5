// The live analysis of the position shown: what the window does with the
// analysis worker's messages while the panel owns the analysis.
#pragma once

#include <windows.h>

// MSG_ANALYSIS_REPORT and MSG_ANALYSIS_DONE of a Live analysis.
void OnLiveAnalysisReport(HWND window);
void OnLiveAnalysisDone(HWND window, WPARAM number);
