// Threads: the helper searches that run beside the game's selective search
// (engine/search/helpers.h), as many as the option asks for.
#include <cstdlib>

#include "../engine/search/helpers.h"
#include "go.h"

SearchHelpers engineHelpers;

std::string SetThreads(const std::string& value) {
    char* end = nullptr;
    const long threads = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != 0 || threads < THREADS_MIN || threads > THREADS_MAX)
        return "takes a number from " + std::to_string(THREADS_MIN) + " to " + std::to_string(THREADS_MAX) + ", not " +
               (value.empty() ? "nothing" : value);
    engineHelpers.SetThreads(static_cast<int>(threads));
    return "";
}
