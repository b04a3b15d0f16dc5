// A loaded game searched briefly by the side to move: the search reads only
// what the loader let through, and plays a legal move.
#include "engine/position/attack.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/driver.h"
#include "fuzz_support.h"
#include "game/computer_move.h"
#include "game/ending.h"
#include "game/savefile.h"
#include "headless/headless.h"
#include "engine/newgame.h"

namespace {
constexpr int FUZZ_SEARCH_DEPTH = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngineOnce();
    StartNewGame(nullptr);
    ResetHeadless();
    LoadGameFile(gamePosition, nullptr, WriteInputFile(data, size, "input.chs").c_str());
    if (!headless.boxIds.empty()) return 0;

    // As "Force": the computer takes the side to move.
    const int side = SideToMove(gamePosition, options.opponentColor);
    options.computerColor = side;
    options.opponentColor = otherSide[side];
    gameSearch.settings.maxSearchDepth = FUZZ_SEARCH_DEPTH;
    options.tcOn = 0;
    options.gameOver = 0;
    const int before = gamePosition.movesPlayed;
    FrontEndReporter reporter;
    gameSearch.reporter = &reporter;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, side, MODE_PLAY);
    RequireSoundPosition();
    if (gamePosition.movesPlayed > before)
        Require(!IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]), "a legal move");
    return 0;
}
