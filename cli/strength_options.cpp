// The protocol's strength options, UCI_LimitStrength and UCI_Elo, on the
// engine's own strength limit.
#include <chrono>
#include <cstdlib>

#include "../engine/search/strength.h"
#include "commands.h"

namespace {
constexpr int DEFAULT_ELO = 1500;

bool limitStrength = false;
int elo = DEFAULT_ELO;

void ApplyStrength() { SetStrengthRating(limitStrength ? elo : FULL_STRENGTH); }

std::string Shown(const std::string& value) { return value.empty() ? "nothing" : value; }
}  // namespace

// A constant text, so that the option table may take it at any point of start-up.
const char* const ELO_DECLARATION = "type spin default 1500 min 800 max 2200";
static_assert(DEFAULT_ELO == 1500 && STRENGTH_MIN_RATING == 800 && STRENGTH_MAX_RATING == 2200,
              "the UCI_Elo declaration states the default and the range");

void SeedStrengthFromClock() {
    SeedStrength(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::string SetLimitStrength(const std::string& value) {
    if (value != "true" && value != "false") return "takes true or false, not " + Shown(value);
    limitStrength = value == "true";
    ApplyStrength();
    return "";
}

std::string SetElo(const std::string& value) {
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != 0 || number < STRENGTH_MIN_RATING || number > STRENGTH_MAX_RATING)
        return "takes a number from " + std::to_string(STRENGTH_MIN_RATING) + " to " +
               std::to_string(STRENGTH_MAX_RATING) + ", not " + Shown(value);
    elo = static_cast<int>(number);
    ApplyStrength();
    return "";
}
