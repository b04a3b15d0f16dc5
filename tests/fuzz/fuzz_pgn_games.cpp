// libFuzzer harness for the scan of a PGN file's games: any text gives games
// that lie in order inside it, each ending where the next begins, the last
// at the text's end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/pgn_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PgnGameTags> games = ScanPgnGames(text);
    size_t at = games.empty() ? text.size() : games[0].begin;
    for (const PgnGameTags& game : games) {
        if (game.begin != at || game.end <= game.begin || game.end > text.size()) std::abort();
        at = game.end;
    }
    if (at != text.size()) std::abort();
    return 0;
}
