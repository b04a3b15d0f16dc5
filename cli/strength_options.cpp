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
}  // namespace

void SendStrengthOptions() {
    SendLine("option name UCI_LimitStrength type check default false");
    SendLine("option name UCI_Elo type spin default " + std::to_string(DEFAULT_ELO) + " min " +
             std::to_string(STRENGTH_MIN_RATING) + " max " + std::to_string(STRENGTH_MAX_RATING));
}

void SeedStrengthFromClock() {
    SeedStrength(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int SetStrengthOption(const std::string& name, const std::string& value) {
    if (name == "UCI_LimitStrength") {
        if (value != "true" && value != "false") {
            SendInfo("UCI_LimitStrength takes true or false, not " + (value.empty() ? std::string("nothing") : value));
            return 1;
        }
        limitStrength = value == "true";
    } else if (name == "UCI_Elo") {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != 0 || number < STRENGTH_MIN_RATING || number > STRENGTH_MAX_RATING) {
            SendInfo("UCI_Elo takes a number from " + std::to_string(STRENGTH_MIN_RATING) + " to " +
                     std::to_string(STRENGTH_MAX_RATING) + ", not " + (value.empty() ? std::string("nothing") : value));
            return 1;
        }
        elo = static_cast<int>(number);
    } else {
        return 0;
    }
    ApplyStrength();
    return 1;
}
