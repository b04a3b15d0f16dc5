// What the headless front end was asked, for the tests and chess-engine.
#pragma once

#include <string>
#include <vector>

struct HeadlessRecord {
    std::vector<std::string> boxes;  // texts of the message boxes shown, in order
    std::vector<int> boxIds;  // string-table ids (0 for WarnBox texts)
    int refreshes = 0;  // RefreshBoard calls
    int fullRefreshes = 0;  // of those, with full set
    int lastRefreshFrom = -1, lastRefreshTo = -1, lastRefreshFlags = 0;
    std::string status[1100];  // status window texts by control id 1000..1099
    std::string stats[200];  // statistics window fields by control id
    int statsOpen = 0;
};

extern HeadlessRecord headless;

// Clears the record (the statistics window closed).
void ResetHeadless();

// The text of a string-table id, or "" when there is none.
const char* StringTableText(int id);

// A sink for the statistics fields, for the tests (which also makes the
// statistics count as shown); may be null.
using StatsHook = void (*)(int controlId, const char* text);
void SetHeadlessStatsHook(StatsHook stats);

// A sink for the search's reported lines (chess-engine's info lines); may be null.
struct SearchLine;
using LineHook = void (*)(const SearchLine& line);
void SetHeadlessLineHook(LineHook hook);

// Where ProgramFolder points (defaults to the folder of the running program).
void SetHeadlessProgramFolder(const char* folder);
