// libFuzzer harness for the PGN reader: any text is read or refused without
// a fault, a refused text leaves the game as it was, and a game it reads is
// written and read back to the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "game/fen_write.h"
#include "game/pgn_read.h"
#include "game/pgn_write.h"
#include "engine/newgame.h"
#include "engine/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = EngineStartup(nullptr) == 0;
    if (!started) std::abort();
    StartNewGame(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // A game under way, that a refused text must leave as it is.
    if (LoadPgnGame(gamePosition, "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O", error) < 0) std::abort();
    const std::string before = GamePgn(gamePosition, "????.??.??");
    if (LoadPgnGame(gamePosition, text, error) < 0) {
        if (error.empty() || GamePgn(gamePosition, "????.??.??") != before) std::abort();
        return 0;
    }
    const std::string fen = GameFen(gamePosition);
    const std::string pgn = GamePgn(gamePosition, "????.??.??");
    StartNewGame(nullptr);
    if (LoadPgnGame(gamePosition, pgn, error) < 0 || GameFen(gamePosition) != fen ||
        GamePgn(gamePosition, "????.??.??") != pgn)
        std::abort();
    return 0;
}
