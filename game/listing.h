// The game listing file.
#pragma once

#include "../engine/frontend.h"
#include "../engine/position/position.h"

void WriteGameListing(const Position& pos, WindowHandle window, const char* fileName);
