/*
 * Remembers one read game and measures how far gameRecord still follows it. Taking moves back
 * clears nothing, so replaying them matches again. gameRecord must be current before keeping or
 * matching.
 */
#include "pgn_notes.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fen_write.h"
#include "game_moves.h"

namespace {
struct Kept {
    bool valid = false;
    // The game read is known by its start and its moves.
    std::string startFen;
    std::vector<std::string> san;
    ReadGame game;
};
Kept kept;
}  // namespace

void KeepReadGame(Position& pos, ReadGame game) {
    kept.valid = true;
    kept.startFen = StartFen(pos);
    kept.san.assign(gameRecord.san, gameRecord.san + gameRecord.moves);
    kept.game = std::move(game);
}

void ForgetReadGame() { kept = Kept{}; }

ReadGameMatch MatchReadGame(Position& pos) {
    if (!kept.valid || StartFen(pos) != kept.startFen) return ReadGameMatch{nullptr, 0, false};
    int plies = 0;
    const int common = std::min(gameRecord.moves, static_cast<int>(kept.san.size()));
    while (plies < common && std::strcmp(gameRecord.san[plies], kept.san[plies].c_str()) == 0) plies++;
    // With 40 moves read, 38 now gives plies 38 and 42 gives at most 40, neither whole.
    const bool whole = plies == gameRecord.moves && plies == static_cast<int>(kept.san.size());
    // The pointer leads into kept, so the next KeepReadGame or ForgetReadGame changes what it
    // shows.
    return ReadGameMatch{&kept.game, plies, whole};
}
