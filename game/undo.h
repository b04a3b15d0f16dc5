// Taking moves back from the Game List.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/position.h"

void TakeBackMove(Position& pos, WindowHandle window);
