// The playing level: the dialog of Skill "&Level ...", the options a level
// sets, and its status line.
#pragma once

#include <windows.h>

void CommandLevel(HWND window);
// Sets the level (a rating, FULL_STRENGTH or MASTER_LEVEL) with the options that go with it.
void ChooseLevel(int rating);
// Writes "Level: <rating>", "Level: Full" or "Level: Master" into its status window.
void ShowLevel();
