// A new game: every subsystem's state back to its start.
#pragma once

#include "frontend.h"

void StartNewGame(WindowHandle window);
