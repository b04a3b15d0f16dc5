// The engine analysis panel at the top of the side panel: a text of its
// depth and speed, then one row per line, its score first.
#pragma once

#include <windows.h>

#include <string>

// Made hidden; shown, sized and filled by the live analysis.
void CreateAnalysisPanel(HWND window, HINSTANCE instance);
// Shows it rows lines high (0: hides it) and lays the move list out under it.
void ShowAnalysisPanel(HWND window, int rows);
// Follows the side panel and the scale; called where the move list is placed.
void PlaceAnalysisPanel(HWND window);
void SetAnalysisPanelText(HWND window, const std::string& text);
