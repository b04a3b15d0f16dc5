// Shared set-up of the position tests: the engine started once, positions
// from FEN, move lookup in the Tree and a snapshot of the whole position.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/position/makemove.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/killers.h"
#include "engine/search/search.h"
#include "headless/headless.h"
#include "test_support.h"
#include "engine/newgame.h"

constexpr const char* KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

class PositionTest : public ::testing::Test {
  protected:
    // Every test leaves the play options as it found them (a member lives
    // from before SetUp to after TearDown).
    struct KeptOptions {
        PlayOptions saved = options;
        ~KeptOptions() { options = saved; }
    };
    KeptOptions keptOptions;

    // A new game with empty move-ordering memory, then the position; returns
    // the side to move.
    static int Load(const char* fen) {
        StartNewGame(nullptr);
        ClearMoveOrdering(gameSearch);
        gameSearch.suggestedMove = NO_MOVE;
        std::string error;
        const int side = SetPositionFromFen(gamePosition, fen, error);
        EXPECT_GE(side, 0) << fen << ": " << error;
        return side;
    }

    // The moves of side generated at ply 1, as Tree entries.
    static std::vector<MoveNode> Generate(int side) {
        gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, 1);
        return std::vector<MoveNode>(gameSearch.tree.nodes + gameSearch.tree.plyStart[1],
                                     gameSearch.tree.nodes + gameSearch.tree.plyStart[2]);
    }

    static std::vector<MoveNode> GenerateCapturesOf(int side) {
        gameSearch.tree.plyStart[1] = 0;
        GenerateCaptures(gamePosition, gameSearch.tree, side, 1);
        return std::vector<MoveNode>(gameSearch.tree.nodes + gameSearch.tree.plyStart[1],
                                     gameSearch.tree.nodes + gameSearch.tree.plyStart[2]);
    }

    // The entry of a generated move, or a node with from = -1 when there is none.
    static MoveNode Find(const std::vector<MoveNode>& moves, const char* from, const char* to, int promotion = 0) {
        for (const MoveNode& node : moves)
            if (node.from == Sq(from) && node.to == Sq(to) &&
                (promotion == 0 || (node.flags & PROMOTION_PIECE_MASK) == promotion))
                return node;
        return MoveNode{-1, -1, 0, 0, 0};
    }

    // Applies a generated move of side, failing the test when it is missing.
    static UndoValues Play(int side, const char* from, const char* to, int promotion = 0) {
        const MoveNode node = Find(Generate(side), from, to, promotion);
        EXPECT_GE(node.from, 0) << from << to;
        UndoValues undo{};
        int increment = 0;
        if (node.from >= 0) ApplyMove(gamePosition, side, node, undo, increment);
        return undo;
    }
};

// Everything ApplyMove and RetractMove touch, with the piece lists as sets
// (a capture and its retraction may reorder them).
struct PositionSnapshot {
    Position position;

    static PositionSnapshot Take() { return {gamePosition}; }

    bool operator==(const PositionSnapshot& o) const {
        const Position& a = position;
        const Position& b = o.position;
        auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
        for (int c = WHITE; c <= BLACK; c++) {
            std::vector<int> mine(a.pieceSquares[c], a.pieceSquares[c] + a.lastPieceIndex[c] + 1);
            std::vector<int> theirs(b.pieceSquares[c], b.pieceSquares[c] + b.lastPieceIndex[c] + 1);
            std::sort(mine.begin() + 1, mine.end());
            std::sort(theirs.begin() + 1, theirs.end());
            if (mine != theirs) return false;
        }
        return same(a.squarePiece, b.squarePiece) && same(a.squareColor, b.squareColor) &&
               same(a.squareValue, b.squareValue) && same(a.squareMoveCount, b.squareMoveCount) &&
               same(a.hasCastled, b.hasCastled) && same(a.pieceTypeCount, b.pieceTypeCount) &&
               same(a.repetitionCounts, b.repetitionCounts) && same(a.material, b.material) &&
               same(a.pawnMaterial, b.pawnMaterial) && same(a.pawnsOnFile, b.pawnsOnFile) &&
               same(a.sideSquares, b.sideSquares) && same(a.kindSquares, b.kindSquares) &&
               a.movesPlayed == b.movesPlayed && a.positionKey == b.positionKey && a.positionLock == b.positionLock;
    }
};
