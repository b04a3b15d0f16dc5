// Shared set-up of the evaluation tests: the engine started once, positions
// from FEN at a fresh new game, and the scoring context of one side.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/search/state.h"
#include "engine/eval/attackmap.h"
#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "test_support.h"
#include "engine/newgame.h"

class EvalTest : public ::testing::Test {
  protected:
    // A new game (stage stale, flags clear, random off), then the position.
    // Returns the side to move.
    static int Load(const char* fen) {
        StartNewGame(nullptr);
        std::string error;
        const int side = SetPositionFromFen(gamePosition, fen, error);
        EXPECT_GE(side, 0) << fen << ": " << error;
        return side;
    }

    // The context EvaluatePosition sets before it scores the pieces of c.
    static void ScoreAs(int c) {
        const int o = otherSide[c];
        gameSearch.eval.view = {c,
                                o,
                                gameSearch.eval.attackMap[c],
                                gameSearch.eval.attackMap[o],
                                gamePosition.pawnsOnFile[c],
                                gamePosition.pawnsOnFile[o]};
    }

    // Examines the loaded position as the root and prepares to score c's pieces.
    static void ExamineAs(int c) {
        PrepareEvaluation(gameSearch.eval, gamePosition);
        gameSearch.eval.hangingCount[WHITE] = gameSearch.eval.hangingCount[BLACK] = 0;
        ScoreAs(c);
    }

    // The full score for the side to move, as the eval command gives it.
    static int Evaluate(int side) {
        PrepareEvaluation(gameSearch.eval, gamePosition);
        gameSearch.eval.hangingCount[WHITE] = gameSearch.eval.hangingCount[BLACK] = 0;
        int score = 0;
        EvaluatePosition(gameSearch.eval, gamePosition, side, score);
        return score;
    }
};
