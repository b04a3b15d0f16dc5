/*
 * Brings the engine to a fresh state and gives its memory back. Start-up first shuts down what is
 * still held, then obtains the blocks, hands the hash table its own, builds the tables and starts
 * a new game. The blocks hang on shared pointers until shutdown frees them and sets them to null.
 */
#include "startup.h"

#include <cstdlib>

#include "eval/mate_table.h"
#include "newgame.h"
#include "position/board.h"
#include "position/options.h"
#include "position/tables.h"
#include "search/book.h"
#include "search/state.h"
#include "search/ttable.h"

namespace {
constexpr std::size_t STEP_TABLE_BYTES = sizeof(StepTable);
constexpr std::size_t DISTANCE_BYTES = 64 * 64 * sizeof(int);
constexpr std::size_t KEY_BYTES = 2 * 7 * 64 * sizeof(PieceSquareKey);
constexpr std::size_t TTABLE_BYTES = 2 * TT_ENTRIES * TT_SLOT_BYTES;
static_assert(STEP_TABLE_BYTES == 32768 && DISTANCE_BYTES == 16384 && KEY_BYTES == 7168, "table layout");
static_assert(TTABLE_BYTES == 2097152, "block layout");

void* ZeroFilledBlock(std::size_t bytes) { return std::calloc(1, bytes); }

template <typename T> bool Obtain(T*& block, std::size_t bytes) {
    block = static_cast<T*>(obtainBlock(bytes));
    return block != nullptr;
}

template <typename T> void Release(T*& block) {
    std::free(block);
    block = nullptr;
}
}  // namespace

// Whatever stands here must return memory that std::free accepts, because shutdown releases it
// that way.
void* (*obtainBlock)(std::size_t bytes) = ZeroFilledBlock;

int EngineStartup(WindowHandle window) {
    // A second start-up (the tests make several) first returns what it holds.
    EngineShutdown();
    void* tableBlock = nullptr;
    // The first refusal ends the chain: blocks already obtained stay held until the next shutdown,
    // and the pointers after it are still null. The hash table's block comes last because just a
    // local holds it until Adopt; a refusal after it would leak it.
    if (!Obtain(raySkip, STEP_TABLE_BYTES) || !Obtain(rayNext, STEP_TABLE_BYTES) ||
        !Obtain(kingDistance, DISTANCE_BYTES) || !Obtain(taxiDistance, DISTANCE_BYTES) ||
        !Obtain(pieceSquareKeys, KEY_BYTES) || !Obtain(tableBlock, TTABLE_BYTES))
        return 1;
    gameTable.Adopt(tableBlock, TT_ENTRIES);
    gameSearch.table = &gameTable;
    // A game of an earlier start-up leaves nothing behind, not even its Game List.
    gamePosition = Position{};

    options.fixedMoveTime = 0;
    options.tcOn = 0;
    options.operatorTime = 0;
    BuildDistanceTables();
    BuildStepTables();
    StartBishopKnightTable();
    StartNewGame(window);
    LoadOpeningBook(window);
    options.easyMode = 1;
    gameTable.hashOn = 1;
    return 0;
}

void EngineShutdown() {
    Release(raySkip);
    gameTable.Release();
    Release(pieceSquareKeys);
    Release(taxiDistance);
    Release(kingDistance);
    Release(rayNext);
}
