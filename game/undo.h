// Taking moves back from the Game List.
#pragma once

#include "../engine/frontend.h"

void TakeBackMove(WindowHandle window);
