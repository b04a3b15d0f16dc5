/*
 * Brings the engine's global game into a known state for each search test and drives it from
 * there. A test sets up a position or keeps the new game's, may play moves into it, and then lets
 * the computer search and move. These steps share the global position, search context and options,
 * and sideToMove carries the turn from one to the next. The second fixture adds a separate
 * context, table and root position, which leave the game's own untouched.
 */
#include "search_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "engine/position/attack.h"
#include "engine/position/fen.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/repetition.h"
#include "engine/search/search.h"
#include "engine/search/selective.h"
#include "headless/headless.h"
#include "engine/newgame.h"

void SearchTest::SetUp() {
    // No time control and a long fixed time, so that the clock never ends a search.
    options.tcOn = 0;
    options.fixedMoveTime = 600;
    gameSearch.reporter = &frontEnd;
    StartNewGame(nullptr);
    // Comes after the new game, so that no book is left to answer in place of a search.
    FreeOpeningBook();
    gameSearch.depth = 0;
    ponderTime = 0;
    sideToMove = WHITE;
    // Comes last, so that a test sees only the output it causes itself.
    ResetHeadless();
}

void SearchTest::TearDown() {
    gameSearch.depth = 0;
    // The reporter is a member of the fixture and goes away with it, while the game's context
    // lives on.
    gameSearch.reporter = nullptr;
    // A search on the clock leaves its plan on; a search run without the
    // driver would read that plan and stop at once.
    gameSearch.clockTimed = false;
}

void OwnSearchTest::SetUp() {
    SearchTest::SetUp();
    selectiveSearchOn = 1;
    ASSERT_EQ(table.Resize(1), 1);
    std::string error;
    side = SetPositionFromFen(root, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", error);
    ASSERT_GE(side, 0) << error;
    ResetSearchContext(*ctx);
    ctx->table = &table;
    ctx->reporter = &quiet;
}

void OwnSearchTest::TearDown() {
    selectiveSearchOn = 0;
    SearchTest::TearDown();
}

void SearchTest::SetUpPosition(const char* fen) {
    std::string error;
    sideToMove = SetPositionFromFen(gamePosition, fen, error);
    // A negative side means the FEN was refused. The assertion leaves only this function: the
    // calling test runs on, marked as failed.
    ASSERT_GE(sideToMove, 0) << fen << ": " << error;
    ResetHeadless();
}

void SearchTest::PlayMoves(const char* moves) {
    std::istringstream stream(moves);
    for (std::string text; stream >> text;) {
        const Move wanted = MoveOf(text.c_str());
        const int promotion = text.size() > 4 ? static_cast<int>(std::strchr(" pnbrq", text[4]) - " pnbrq") : 0;
        // The root's moves are generated from node 0 on; the generator leaves their end in
        // plyStart[2].
        gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, sideToMove, 1);
        int played = 0;
        for (int i = gameSearch.tree.plyStart[1]; i < gameSearch.tree.plyStart[2] && !played; i++) {
            const MoveNode node = gameSearch.tree.nodes[i];
            if (MakeMove(node.from, node.to) != wanted) continue;
            // Promotions to different pieces share both squares, so the piece bits of the flags
            // have to pick the one asked for.
            if ((node.flags & MOVE_PROMOTE) && (node.flags & PROMOTION_PIECE_MASK) != promotion) continue;
            UndoValues undo;
            int increment;
            ApplyMove(gamePosition, sideToMove, node, undo, increment);
            // Generated moves may leave the own king, kept in piece slot 0, in check. Such a move
            // is taken back, and the assertion below then reports it as not legal.
            if (IsSquareAttacked(gamePosition, gamePosition.pieceSquares[sideToMove][0], otherSide[sideToMove])) {
                RetractMove(gamePosition, sideToMove, node, undo);
                break;
            }
            // The move is already made, so a promoted pawn no longer shows as a pawn on its target
            // square and needs the flag.
            if (gamePosition.squarePiece[node.to] == PAWN ||
                (node.flags & (MOVE_PROMOTE | MOVE_CAPTURE | MOVE_CASTLE))) {
                gamePosition.fiftyMoveBase = gamePosition.movesPlayed;
                ClearRepetitionCounts(gamePosition);
            }
            played = 1;
        }
        ASSERT_TRUE(played) << "not a legal move: " << text;
        sideToMove = otherSide[sideToMove];
    }
}

void SearchTest::Think(int depth) {
    options.computerColor = sideToMove;
    options.opponentColor = otherSide[sideToMove];
    gameSearch.settings.maxSearchDepth = depth;
    const int before = gamePosition.movesPlayed;
    ChooseComputerMove(gameSearch, gamePosition, nullptr, sideToMove, MODE_PLAY);
    // The turn passes only if a move was really played; a mate or stalemate at the root plays
    // none.
    if (gamePosition.movesPlayed > before) sideToMove = otherSide[sideToMove];
}

void SearchTest::LoadBook(const std::string& text) {
    const std::string path = temp.Path("verolt.book.txt");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    // Closed before the load, so that the whole text is in the file when the engine reads it.
    std::fclose(file);
    SetHeadlessProgramFolder((temp.Folder() + "/").c_str());
    LoadOpeningBook(nullptr);
}
