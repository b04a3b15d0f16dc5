// The FEN reader: a position it accepts is sound, and every move generated
// in it is made and unmade exactly.
#include <string>

#include "engine/eval/attackmap.h"
#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/fen.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/search.h"
#include "fuzz_support.h"
#include "engine/newgame.h"

// Starts a new game, reads the input as a FEN and stops at a refusal. For an accepted position it
// checks soundness, makes and retracts each generated move, then builds both attack maps and runs
// the evaluation. The steps share gamePosition and gameSearch, so each must leave the position fit
// for the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngineOnce();
    StartNewGame(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const int side = SetPositionFromFen(gamePosition, text.c_str(), error);
    if (side < 0) {
        Require(!error.empty(), "a refusal says why");
        return 0;
    }
    RequireSoundPosition();
    Require(gamePosition.fiftyMoveBase <= 0 && gamePosition.fiftyMoveBase >= -FIFTY_MOVE_HALFMOVES,
            "the halfmove clock within the rule");
    const uint32_t key = gamePosition.positionKey;
    // The start of ply 1 has to be set before generating; the moves then lie from there up to
    // plyStart[2].
    gameSearch.tree.plyStart[1] = 0;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, 1);
    for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2]; i++) {
        const MoveNode node = gameSearch.tree.nodes[i];
        UndoValues undo;
        int increment;
        ApplyMove(gamePosition, side, node, undo, increment);
        RetractMove(gamePosition, side, node, undo);
        // Checked after every move, because the next one is applied to the same position.
        Require(gamePosition.positionKey == key && PositionIsConsistent(gamePosition),
                "a move made and unmade leaves the position");
    }
    PrepareEvaluation(gameSearch.eval, gamePosition);
    BuildAttackMap(gamePosition, WHITE, gameSearch.eval.attackMap[WHITE]);
    BuildAttackMap(gamePosition, BLACK, gameSearch.eval.attackMap[BLACK]);
    int score = 0;
    // The score itself is not checked; the call only has to finish without a fault.
    EvaluatePosition(gameSearch.eval, gamePosition, side, score);
    return 0;
}
