// The fifty-move base and the repetition counts, rebuilt from the Game List.
#pragma once

#include "../engine/position/position.h"

// Sets fiftyMoveBase and repetitionCounts as the moves of the Game List,
// played from the record's start, would have left them. Take-backs and
// loads call it, so that no count outlives the moves it was made for.
void RebuildDrawCounts(Position& pos);
