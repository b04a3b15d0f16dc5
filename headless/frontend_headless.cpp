/*
 * Stands in for the window front end: calls that would draw, show a box or set a text are written
 * into the global headless record instead, where they can be read back. Search lines take two
 * routes from ShowSearchLine, as formatted fields through SetStatsText and as the raw line to a
 * hook. The rest supplies platform services: the program's folder, opening files and advice on
 * large pages.
 */
#include "headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "../engine/frontend.h"
#include "../engine/position/board.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/report.h"
#include "../game/stats_text.h"
#include "../resources/strings.h"

HeadlessRecord headless;

namespace {
// The hooks and the folder live outside the record, so ResetHeadless leaves them in place.
StatsHook statsHook = nullptr;
LineHook lineHook = nullptr;
std::string programFolder;

struct StringEntry {
    int id;
    const char* text;
};
// A string id without a row here reads as an empty text, so a new id needs one.
constexpr StringEntry stringTable[] = {
    {IDS_ILLEGAL_MOVE, TEXT_ILLEGAL_MOVE},
    {IDS_AMBIGUOUS_MOVE, TEXT_AMBIGUOUS_MOVE},
    {IDS_BOOK_TOO_LARGE, TEXT_BOOK_TOO_LARGE},
    {IDS_BOOK_NOT_FOUND, TEXT_BOOK_NOT_FOUND},
    {IDS_UNABLE_TO_SAVE, TEXT_UNABLE_TO_SAVE},
    {IDS_UNABLE_TO_LIST, TEXT_UNABLE_TO_LIST},
    {IDS_CAPTION, TEXT_CAPTION},
    {IDS_DRAW_GAME, TEXT_DRAW_GAME},
    {IDS_OPPONENT_MATES, TEXT_OPPONENT_MATES},
    {IDS_COMPUTER_MATES, TEXT_COMPUTER_MATES},
    {IDS_OPPONENT_SOON_MATES, TEXT_OPPONENT_SOON_MATES},
    {IDS_COMPUTER_SOON_MATES, TEXT_COMPUTER_SOON_MATES},
    {IDS_TTABLE_FAILED, TEXT_TTABLE_FAILED},
    {IDS_SQDATA_FAILED, TEXT_SQDATA_FAILED},
    {IDS_HISTORY_FAILED, TEXT_HISTORY_FAILED},
    {IDS_TREE_FAILED, TEXT_TREE_FAILED},
    {IDS_GAMELIST_FAILED, TEXT_GAMELIST_FAILED},
    {IDS_LOAD_FAILED, TEXT_LOAD_FAILED},
    {IDS_SET_A_WINDOW, TEXT_SET_A_WINDOW},
    {IDS_SET_B_WINDOW, TEXT_SET_B_WINDOW},
    {IDS_SET_CONTEMPT, TEXT_SET_CONTEMPT},
    {IDS_SET_DEPTH, TEXT_SET_DEPTH},
    {IDS_INIT_ERROR, TEXT_INIT_ERROR},
    {IDS_NO_HINT, TEXT_NO_HINT},
};

// An id outside the array is dropped silently. The text is copied into a std::string and so must
// not be null.
void RecordStatus(int controlId, const char* text) {
    if (controlId >= 0 && controlId < 1100) headless.status[controlId] = text;
}
}  // namespace

void ResetHeadless() { headless = HeadlessRecord(); }

const char* StringTableText(int id) {
    for (const StringEntry& entry : stringTable)
        if (entry.id == id) return entry.text;
    return "";
}

void SetHeadlessStatsHook(StatsHook stats) { statsHook = stats; }

void SetHeadlessLineHook(LineHook hook) { lineHook = hook; }

void SetHeadlessProgramFolder(const char* folder) { programFolder = folder; }

void RefreshBoard(WindowHandle, int from, int to, int full, int flags) {
    headless.refreshes++;
    // A full redraw also renews the computer's side, which TakeBackMove relies on after swapping
    // the colours.
    if (full) {
        headless.fullRefreshes++;
        ShowComputerSide();
    }
    headless.lastRefreshFrom = from;
    headless.lastRefreshTo = to;
    headless.lastRefreshFlags = flags;
}

// Nobody is there to press a button, so the box is recorded and 1 comes back at once.
int StringBox(WindowHandle, int textId, int) {
    headless.boxes.push_back(StringTableText(textId));
    headless.boxIds.push_back(textId);
    return 1;
}

int WarnBox(WindowHandle, const char* text) {
    headless.boxes.push_back(text);
    // The 0 keeps boxIds the same length as boxes, so one index serves both.
    headless.boxIds.push_back(0);
    return 1;
}

void ShowComputerSide() {
    RecordStatus(STATUS_COMPUTER_SIDE, options.computerColor == BLACK ? "Computer is black" : "Computer is white");
}

void ShowTurn() {
    char text[30];
    std::snprintf(text, sizeof text, "It is %s's turn", clockSide == BLACK ? "Black" : "White");
    RecordStatus(STATUS_TURN, text);
}

void SetStatusText(int controlId, const char* text) { RecordStatus(controlId, text); }

// A statistics hook counts as an open window; without that, ShowSearchLine would skip the
// formatting and the hook would get nothing from it.
int StatsWindowOpen() { return headless.statsOpen || statsHook != nullptr; }

void SetStatsText(int controlId, const char* text) {
    if (controlId >= 0 && controlId < 200) headless.stats[controlId] = text;
    // The hook also receives ids beyond the recorded range. The text may lie in ShowSearchLine's
    // local buffers, so a hook that keeps it must copy it.
    if (statsHook) statsHook(controlId, text);
}

void ShowSearchLine(const Position& root, const SearchLine& line) {
    if (StatsWindowOpen()) {
        StatsLineText text;
        FormatStatsLine(root, line, text);
        SetStatsText(STATS_DEPTH, text.depth);
        SetStatsText(STATS_SCORE, text.score);
        SetStatsText(STATS_BEST_LINE, text.line);
    }
    // Runs whether or not the statistics are open.
    if (lineHook) lineHook(line);
}

void CloseStatsWindow(WindowHandle) { headless.statsOpen = 0; }

void ProgramFolder(char* buffer, int size) {
    // The lookup result is kept in programFolder, which a folder set beforehand takes precedence
    // over.
    if (programFolder.empty()) {
        char path[4096];
#ifdef _WIN32
        const long n = static_cast<long>(GetModuleFileNameA(nullptr, path, sizeof path - 1));
        const char* separators = "\\/";
#else
        // readlink writes no terminator, hence the byte held back in the size and the path[n] = 0
        // below.
        const long n = static_cast<long>(readlink("/proc/self/exe", path, sizeof path - 1));
        const char* separators = "/";
#endif
        // Used when the lookup fails and n is 0 or negative.
        std::string folder = "./";
        if (n > 0) {
            path[n] = 0;
            folder = path;
            // Keeps the last separator, so a file name can be appended directly: "/opt/bin/chess"
            // becomes "/opt/bin/".
            folder = folder.substr(0, folder.find_last_of(separators) + 1);
        }
        programFolder = folder;
    }
    std::snprintf(buffer, size, "%s", programFolder.c_str());
}

std::FILE* OpenNamedFile(const char* fileName, const char* mode) { return std::fopen(fileName, mode); }

void AdviseLargePages(void* block, std::size_t bytes) {
#ifdef __linux__
    // Only whole pages may be advised: the block's inner ones.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down. With pages of 4096, a block at 5000 of 10000 bytes
    // gives 8192 to 12288, one page; a block without a whole page gives end <= start and is
    // skipped.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) / page * page;
    // Transparent huge pages; a system without them refuses, and nothing changes.
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    static_cast<void>(block);
    static_cast<void>(bytes);
#endif
}
