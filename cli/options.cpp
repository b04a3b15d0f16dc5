// chess-engine's options. Each is one line of the table: its name, its
// declaration as "uci" sends it, and a setter that takes the value text and
// returns what was wrong with it ("" when it was taken).
#include <cctype>
#include <cstdlib>

#include "../engine/search/book.h"
#include "../engine/search/selective.h"
#include "../engine/search/settings.h"
#include "../engine/search/state.h"
#include "../engine/search/ttable.h"
#include "commands.h"
#include "go.h"

int searchLines = 1;

namespace {
constexpr long HASH_MIN_MB = 1;
constexpr long HASH_MAX_MB = 1024;
static_assert(MAX_SEARCH_LINES == 8, "the MultiPV declaration states the range");

// Whether the GUI has been told that the classic search reports one line
// whatever MultiPV asks: once each time the two come together.
bool oneLineTold = false;

// Whether the GUI lets the engine ponder; the engine ponders on "go ponder" either way.
bool ponderAllowed = false;

std::string Shown(const std::string& value) { return value.empty() ? "nothing" : value; }

std::string ReadCheck(const std::string& value, bool& target) {
    if (value != "true" && value != "false") return "takes true or false, not " + Shown(value);
    target = value == "true";
    return "";
}

std::string SetOwnBook(const std::string& value) {
    bool wanted = ownBook != 0;
    const std::string error = ReadCheck(value, wanted);
    ownBook = wanted;
    if (!ownBook && bookLines) FreeOpeningBook();
    return error;
}

std::string SetAnalyseMode(const std::string& value) {
    bool wanted = analyseMode != 0;
    const std::string error = ReadCheck(value, wanted);
    analyseMode = wanted;
    return error;
}

std::string SetPonder(const std::string& value) { return ReadCheck(value, ponderAllowed); }

std::string SetHash(const std::string& value) {
    char* end = nullptr;
    const long mebibytes = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != 0 || mebibytes < HASH_MIN_MB || mebibytes > HASH_MAX_MB)
        return "takes a number of MiB from " + std::to_string(HASH_MIN_MB) + " to " + std::to_string(HASH_MAX_MB) +
               ", not " + Shown(value);
    if (!gameTable.Resize(static_cast<int>(mebibytes)))
        return "of " + value + " MiB cannot be had; the table stays as it was";
    return "";
}

// The two searches read each other's table entries differently: a switch
// starts from an empty table.
std::string SetClassicSearch(const std::string& value) {
    bool classic = selectiveSearchOn == 0;
    const std::string error = ReadCheck(value, classic);
    // The other search starts afresh: nothing of this one's table or move ordering leads it.
    if (selectiveSearchOn != !classic) {
        gameTable.Clear();
        ForgetOrderingMemory(gameSearch);
    }
    selectiveSearchOn = !classic;
    return error;
}

std::string SetMultiPv(const std::string& value) {
    char* end = nullptr;
    const long lines = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != 0 || lines < 1 || lines > MAX_SEARCH_LINES)
        return "takes a number from 1 to " + std::to_string(MAX_SEARCH_LINES) + ", not " + Shown(value);
    searchLines = static_cast<int>(lines);
    return "";
}

// MultiPV is the selective search's alone.
void TellOneLine() {
    const bool oneLine = searchLines > 1 && !SelectiveSearchRuns();
    if (oneLine && !oneLineTold)
        SendInfo("MultiPV " + std::to_string(searchLines) +
                 " is for the selective search only: the classic search reports one line");
    oneLineTold = oneLine;
}

// Nothing learnt before leads the next search: the move ordering's memory
// goes with the table, as after a new game.
std::string ClearHash(const std::string&) {
    gameTable.Clear();
    ForgetOrderingMemory(gameSearch);
    return "";
}

struct EngineOption {
    const char* name;
    const char* declaration;
    std::string (*set)(const std::string& value);
};

const EngineOption OPTIONS[] = {
    {"Hash", "type spin default 2 min 1 max 1024", SetHash},
    {"Clear Hash", "type button", ClearHash},
    {"Threads", "type spin default 1 min 1 max 64", SetThreads},
    {"MultiPV", "type spin default 1 min 1 max 8", SetMultiPv},
    {"Ponder", "type check default false", SetPonder},
    {"Classic Search", "type check default false", SetClassicSearch},
    {"OwnBook", "type check default true", SetOwnBook},
    {"UCI_AnalyseMode", "type check default false", SetAnalyseMode},
    {"UCI_LimitStrength", "type check default false", SetLimitStrength},
    {"UCI_Elo", ELO_DECLARATION, SetElo},
};

// Option names are matched without regard to case, as GUIs write them either way.
bool SameName(const std::string& a, const char* b) {
    const std::string other = b;
    if (a.size() != other.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}
}  // namespace

void SendOptions() {
    for (const EngineOption& option : OPTIONS)
        SendLine(std::string("option name ") + option.name + " " + option.declaration);
}

void SetOptionCommand(const Words& words) {
    if (words.size() < 3 || words[1] != "name") {
        SendInfo("usage: setoption name <name> [value <value>]");
        return;
    }
    std::string name;
    size_t i = 2;
    for (; i < words.size() && words[i] != "value"; i++) name += (name.empty() ? "" : " ") + words[i];
    std::string value;
    for (i++; i < words.size(); i++) value += (value.empty() ? "" : " ") + words[i];
    for (const EngineOption& option : OPTIONS) {
        if (!SameName(name, option.name)) continue;
        const std::string error = option.set(value);
        if (!error.empty()) SendInfo(std::string(option.name) + " " + error);
        TellOneLine();
        return;
    }
    SendInfo("unknown option " + name);
}
