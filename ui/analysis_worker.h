// The engine's analyses run on a thread of their own, on a copy of the
// position, beside the window and the computer's own search: one analysis at
// a time, for the live analysis panel or for the analysis of a whole game.
// The thread touches no window state: its latest report waits in a mailbox
// the window reads on MSG_ANALYSIS_REPORT; its end is posted as
// MSG_ANALYSIS_DONE with the analysis's number in wParam.
#pragma once

#include <windows.h>

#include "engine/position/position.h"
#include "engine/search/analysis.h"

// Who asked for an analysis: the window hands its messages to that one.
enum class AnalysisOwner { Live, Game };

// Stops any running analysis, then analyses a copy of root (side to move)
// within limits; returns the new analysis's number.
unsigned StartAnalysis(HWND window, const Position& root, int side, const AnalysisLimits& limits, AnalysisOwner owner);
// The owner and number of the running (or last) analysis.
AnalysisOwner RunningAnalysisOwner();
unsigned RunningAnalysisNumber();
// MSG_ANALYSIS_REPORT: the latest report since the last look, when there is one.
bool TakeAnalysisReport(AnalysisReport& report);
// MSG_ANALYSIS_DONE: when the message is the running analysis's, waits for its
// thread and hands its last report over.
bool TakeAnalysisResult(WPARAM number, AnalysisReport& report);
// Stops the running analysis and waits for its thread: within 50 ms.
void StopAnalysis();
bool AnalysisRunning();
