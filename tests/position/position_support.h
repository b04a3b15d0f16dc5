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
        ClearMoveOrdering();
        suggestedMove = NO_MOVE;
        std::string error;
        const int side = SetPositionFromFen(fen, error);
        EXPECT_GE(side, 0) << fen << ": " << error;
        return side;
    }

    // The moves of side generated at ply 1, as Tree entries.
    static std::vector<MoveNode> Generate(int side) {
        plyStart[1] = 0;
        GenerateAllMoves(side, 1);
        return std::vector<MoveNode>(tree + plyStart[1], tree + plyStart[2]);
    }

    static std::vector<MoveNode> GenerateCapturesOf(int side) {
        plyStart[1] = 0;
        GenerateCaptures(side, 1);
        return std::vector<MoveNode>(tree + plyStart[1], tree + plyStart[2]);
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
        if (node.from >= 0) ApplyMove(side, node, undo, increment);
        return undo;
    }
};

// Everything ApplyMove and RetractMove touch, with the piece lists as sets
// (a capture and its retraction may reorder them).
struct PositionSnapshot {
    std::vector<int> board;
    std::vector<int> derived;
    std::vector<int> lists[2];
    uint32_t key, lock;

    static PositionSnapshot Take() {
        PositionSnapshot p;
        auto add = [&p](const int* values, int count) { p.board.insert(p.board.end(), values, values + count); };
        add(squarePiece, 64);
        add(squareColor, 64);
        add(squareValue, 64);
        add(squareMoveCount, 64);
        add(hasCastled, 2);
        add(&pieceTypeCount[0][0], 14);
        add(&repetitionCounts[0][0], 512);
        p.derived.insert(p.derived.end(), material, material + 2);
        p.derived.insert(p.derived.end(), pawnMaterial, pawnMaterial + 2);
        p.derived.insert(p.derived.end(), &pawnsOnFile[0][0], &pawnsOnFile[0][0] + 16);
        p.derived.insert(p.derived.end(), lastPieceIndex, lastPieceIndex + 2);
        p.derived.push_back(movesPlayed);
        for (int c = WHITE; c <= BLACK; c++) {
            p.lists[c].assign(pieceSquares[c], pieceSquares[c] + lastPieceIndex[c] + 1);
            std::sort(p.lists[c].begin() + 1, p.lists[c].end());
        }
        p.key = positionKey;
        p.lock = positionLock;
        return p;
    }

    bool operator==(const PositionSnapshot& o) const {
        return board == o.board && derived == o.derived && lists[0] == o.lists[0] && lists[1] == o.lists[1] &&
               key == o.key && lock == o.lock;
    }
};
