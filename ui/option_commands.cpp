#include "option_commands.h"

#include "clock_view.h"
#include "dialogs.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/clock.h"
#include "resource.h"
#include "search_worker.h"
#include "resources/strings.h"

namespace {
// The number options, each with its dialog title and the range the search
// can work with: windows that keep alpha below beta, a draw score that never
// looks like a mate, at least one iteration (without one the computer has
// no move) and no deeper one than the per-ply tables allow.
struct NumberOption {
    int command;
    int titleId;
    int* value;
    int lowest;
    int highest;
};

const NumberOption numberOptions[] = {
    {IDM_A_WINDOW, IDS_SET_A_WINDOW, &gameSettings.aWindow, 0, SCORE_MATE_BOUND},
    {IDM_B_WINDOW, IDS_SET_B_WINDOW, &gameSettings.bWindow, 0, SCORE_MATE_BOUND},
    {IDM_CONTEMPT, IDS_SET_CONTEMPT, &gameSettings.contempt, -9000, SCORE_MATE_BOUND},
    {IDM_DEPTH, IDS_SET_DEPTH, &gameSettings.maxSearchDepth, 1, MAX_SEARCH_DEPTH},
};
}  // namespace

void CommandAskOption(HWND window, int command) {
    for (const NumberOption& option : numberOptions) {
        if (option.command != command) continue;
        char title[40];
        LoadStringA(InstanceOf(window), option.titleId, title, sizeof title);
        // Cancel, or OK on the number shown, leaves the value as it was (the
        // new-game depth of 29 stays; the search caps it itself).
        int value = AskNumber(window, title, *option.value, option.lowest, option.highest);
        if (value != *option.value)
            *option.value = value < option.lowest ? option.lowest : value > option.highest ? option.highest : value;
        return;
    }
}

void CommandTimeLimits(HWND window) {
    if (!AskTimeLimits(window)) return;
    options.tcOn = TimeControlRuns();
    ResetTimeControl();
    RestartGameClock();
}

void CommandSearchStats(HWND window) {
    if (options.statsShown) {
        if (statsWindow) SendMessageA(statsWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
        options.statsShown = 0;
    } else {
        options.statsShown = OpenStatsWindow(window) != nullptr;
    }
    NoteStatsShown(options.statsShown != 0);
}
