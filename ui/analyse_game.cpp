#include "analyse_game.h"

#include "analysis_worker.h"

void OnGameAnalysisReport(HWND) {
    AnalysisReport report;
    TakeAnalysisReport(report);
}

void OnGameAnalysisDone(HWND, WPARAM number) {
    AnalysisReport report;
    TakeAnalysisResult(number, report);
}
