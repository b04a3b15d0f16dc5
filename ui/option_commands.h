// The commands that set play options through a dialog or a window: the
// number options, the time limits and the statistics window. They only change
// options the search reads between iterations, so they may run at any time.
#pragma once

#include <windows.h>

// Options/Skill number entries: 1035 A window, 1036 B window, 1037 contempt,
// 1051 depth. The typed number is clamped to the range the search can use.
void CommandAskOption(HWND window, int command);

// Skill "&Time ...": the dialog, then both clocks start afresh under the control chosen.
void CommandTimeLimits(HWND window);

// Options "&Search Stats": opens or closes the statistics window.
void CommandSearchStats(HWND window);
