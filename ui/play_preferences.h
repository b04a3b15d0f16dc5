// Play preferences kept in the [Play] section of chess.ini from one run to
// the next.
#pragma once

// The board turns so that the user's side is at the bottom whenever the
// user's colour changes ("&Auto Reverse", on unless switched off).
extern int autoReverse;

void LoadPlayPreferences();
void SavePlayPreferences();
