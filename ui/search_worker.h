// The computer's searches run on a thread of their own, on a copy of the
// game's position, so that the window's message loop goes on beside them.
// The thread touches no window state: its statistics wait in a mailbox the
// window reads on MSG_SEARCH_STATS, and its end is posted as MSG_SEARCH_DONE.
#pragma once

#include <windows.h>

#include "engine/position/position.h"
#include "engine/search/analysis.h"
#include "engine/search/driver.h"

// Starts side's search on a copy of root; the stop flag is cleared first.
void StartSearchWorker(HWND window, const Position& root, int side, int mode);
// Whether a search was started and its result not yet taken.
bool SearchWorkerRunning();
// MSG_SEARCH_DONE: when the message is the running search's (not one of a
// search already taken), waits for its thread and hands its result over.
bool TakeSearchResult(WPARAM searchNumber, SearchResult& result);
// Asks the running search to stop at its next move searched, as the window's
// input always met it: it then holds at least one searched move to play.
void StopComputerSearch();
// Whether the last search started was asked to stop.
bool ComputerSearchStopAsked();
// Stops the running search, waits for its thread and drops its result.
void StopSearchWorker();
// The position the running search started from (the thread is working on
// it: only its Game List up to the root stays still).
const Position& SearchedPosition();

// MSG_SEARCH_STATS: the statistics the search sent since the last look,
// written into the statistics window when it is open.
void ShowPostedStats();
// While the analysis panel is shown, the search's best line waits in the
// mailbox too, as a report of one line; MSG_SEARCH_STATS: the latest line
// since the last look, when there is one.
void NoteSearchLinesWanted(bool wanted);
bool TakeSearchLine(AnalysisReport& report);
// The statistics window was opened or closed: the search sends its texts only while open.
void NoteStatsShown(bool shown);
