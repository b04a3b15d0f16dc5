// The saved-game loader: whatever it accepts is a sound game, the saver's
// file of it loads again to the same file, and every move goes back.
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "fuzz_support.h"
#include "game/savefile.h"
#include "game/undo.h"
#include "headless/headless.h"
#include "engine/newgame.h"

namespace {
// Reads in binary mode, so the comparison below sees the bytes exactly as written. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string Contents(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngineOnce();
    // One process runs many inputs, so the game and the recorded boxes are reset before each load;
    // a box left from an earlier input would end this run at the check below.
    StartNewGame(nullptr);
    ResetHeadless();
    LoadGameFile(gamePosition, nullptr, WriteInputFile(data, size, "input.chs").c_str());
    if (!headless.boxIds.empty()) return 0;
    RequireSoundPosition();

    const std::string first = FuzzFolder() + "first.chs";
    const std::string second = FuzzFolder() + "second.chs";
    SaveGameFile(gamePosition, nullptr, first.c_str());
    LoadGameFile(gamePosition, nullptr, first.c_str());
    Require(headless.boxIds.empty(), "the saver's file loads");
    SaveGameFile(gamePosition, nullptr, second.c_str());
    // Both sides are the saver's own output; the input itself may be laid out differently and
    // still be accepted.
    Require(Contents(first) == Contents(second), "save, load and save give the same file");

    while (gamePosition.movesPlayed > 0) {
        // Kept because the take-back changes the counter; one that left it unchanged fails the
        // check instead of looping for ever.
        const int before = gamePosition.movesPlayed;
        TakeBackMove(gamePosition, nullptr);
        Require(gamePosition.movesPlayed == before - 1, "every move of a loaded game goes back");
        RequireSoundPosition();
    }
    return 0;
}
