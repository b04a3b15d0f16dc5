// The game listing file.
#pragma once

#include "../engine/frontend.h"

void WriteGameListing(WindowHandle window, const char* fileName);
