// The levels the window offers: the rated ones and Full play the classic
// search, Master the selective one at full strength.
#pragma once

// Not a rating: the level Master.
constexpr int MASTER_LEVEL = -1;

// The level in force: a rating, FULL_STRENGTH or MASTER_LEVEL.
int CurrentLevel();
// Master chooses the selective search, any other level the classic one.
void SetLevel(int level);
