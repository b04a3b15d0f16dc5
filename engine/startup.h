// The engine's memory and tables at start-up, and their release.
#pragma once

#include <cstddef>

#include "frontend.h"

// Obtains one zero-filled block, or returns null when it is refused; the
// tests put in one that refuses, to reach the start-up failure.
extern void* (*obtainBlock)(std::size_t bytes);

// Returns 0 on success, 1 when a memory block was refused.
int EngineStartup(WindowHandle window);
void EngineShutdown();
