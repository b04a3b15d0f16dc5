#include "live_analysis.h"

#include "analysis_worker.h"

// Nothing shows a live analysis yet: its reports are taken so that the next ones are posted.
void OnLiveAnalysisReport(HWND) {
    AnalysisReport report;
    TakeAnalysisReport(report);
}

void OnLiveAnalysisDone(HWND, WPARAM number) {
    AnalysisReport report;
    TakeAnalysisResult(number, report);
}
