#include "eval_support.h"

namespace {

struct PawnCase {
    const char* fen;
    const char* square;
    int side;  // the side to move as ScorePawn sees it
    int terms;  // the pawn's score beyond its square table
    int hanging;
};

class PawnTest : public EvalTest {};

TEST_F(PawnTest, TermsBeyondTheSquareTable) {
    const PawnCase cases[] = {
        // Blocked centre pawn: e3 occupied.
        {"rnbqkbnr/pppppppp/8/8/8/4B3/PPPPPPPP/RNBQK1NR w KQkq - 0 1", "e2", WHITE, -15, 0},
        {START_FEN, "e2", WHITE, 0, 0},
        {"r1bqkbnr/pppppppp/3n4/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "d7", BLACK, -15, 0},
        // Isolated a-pawn, doubled but only isolated: -12; the lower one is also
        // backward (-6) and blocked (-4), the upper one backward only.
        {"4k3/p7/8/8/8/P7/P7/4K3 w - - 0 1", "a2", WHITE, -12 - 6 - 4, 0},
        {"4k3/p7/8/8/8/P7/P7/4K3 w - - 0 1", "a3", WHITE, -12 - 6, 0},
        // Doubled with a neighbour: -14 each; c2 is not backward, b2 covering c3.
        {"4k3/1pp5/8/8/8/2P5/1PP5/4K3 w - - 0 1", "c2", WHITE, -14, 0},
        {"4k3/1pp5/8/8/8/2P5/1PP5/4K3 w - - 0 1", "c3", WHITE, -14, 0},
        // Backward d4 (the c2 pawn behind it covers neither d4 nor d5): -6
        // unattacked; -21 under three attackers, and -6 more for being
        // attacked more than defended.
        {"4k3/3p4/8/8/3P4/8/2P5/3QK3 w - - 0 1", "d4", WHITE, -6, 0},
        {"4k3/q2p4/8/1n3n2/3P4/8/2P5/3QK3 w - - 0 1", "d4", WHITE, -21 - 6, 0},
        // Attacked once by a pawn and defended once by a pawn: nothing.
        {"4k3/4p3/3p4/4P3/3P4/8/8/4K3 w - - 0 1", "e5", WHITE, 0, 0},
        // A knight joins the attack: hanging, but the pawn may still advance.
        {"4k3/4p3/2np4/4P3/3P4/8/8/4K3 w - - 0 1", "e5", WHITE, -8, 1},
        // Undefended and stuck: isolated, backward under one attacker and
        // blocked, hanging with no safe square (counted twice).
        {"4k3/8/4p3/r3P3/8/8/8/4K3 w - - 0 1", "e5", WHITE, -24 - 10 - 4 - 8, 2},
    };
    for (const PawnCase& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        const int owner = gamePosition.squareColor[square];
        ExamineAs(owner);
        EXPECT_EQ(ScorePawn(gameSearch.eval, gamePosition, square, c.side) -
                      gameSearch.eval.pawnSquareTable[owner][square],
                  c.terms)
            << c.fen << " " << c.square;
        EXPECT_EQ(gameSearch.eval.hangingCount[owner], c.hanging) << c.fen;
    }
}

TEST_F(PawnTest, PassedPawnBonus) {
    const PawnCase cases[] = {
        // e6, relative rank 5, defended by d5; Black has a rook; stage 10.
        // Path free, king on a3 outside the square: 10 x 180 / 10.
        {"8/8/4P3/3P4/8/k7/7r/4K3 w - - 0 1", "e6", WHITE, 180, 0},
        {"8/8/4P3/3P4/8/k7/7r/4K3 w - - 0 1", "e6", BLACK, 180, 0},
        // King on d8 inside the square: hindered, 90.
        {"3k4/8/4P3/3P4/8/8/7r/4K3 b - - 0 1", "e6", BLACK, 90, 0},
        // King on b7 three squares away: outside with White to move, inside
        // when Black has the tempo.
        {"8/1k6/4P3/3P4/8/8/7r/4K3 w - - 0 1", "e6", WHITE, 180, 0},
        {"8/1k6/4P3/3P4/8/8/7r/4K3 w - - 0 1", "e6", BLACK, 90, 0},
        // A piece in the path hinders it; an enemy pawn covering the path
        // leaves only the guarded-path bonus (e5, relative rank 4: 20).
        {"4n3/8/4P3/3P4/8/k7/7r/4K3 w - - 0 1", "e6", WHITE, 90, 0},
        {"8/5p2/8/4P3/3P4/k7/7r/4K3 w - - 0 1", "e5", WHITE, 20, 0},
        // Attacked by the rook: with Black to move the path starts hindered.
        {"8/8/4P3/3P4/8/k7/4r3/4K3 w - - 0 1", "e6", BLACK, 90, 0},
        {"8/8/4P3/3P4/8/k7/4r3/4K3 w - - 0 1", "e6", WHITE, 180, 0},
        // No enemy pieces: unstoppable and unscaled, 200 for relative rank 4
        // even at stage 0 (six queens keep the stage there).
        {"3Q1QQK/5QQQ/8/4P3/3P4/8/8/k7 w - - 0 1", "e5", WHITE, 200, 0},
        // A black passed pawn on c3, relative rank 5: White's king catches it
        // with the move; far away it cannot.
        {"8/8/8/8/1p6/2p5/8/K6k w - - 0 1", "c3", WHITE, 90, 0},
        {"7K/8/8/8/1p6/2p5/8/7k b - - 0 1", "c3", BLACK, 360, 0},
    };
    for (const PawnCase& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        const int owner = gamePosition.squareColor[square];
        ExamineAs(owner);
        EXPECT_EQ(ScorePawn(gameSearch.eval, gamePosition, square, c.side) -
                      gameSearch.eval.pawnSquareTable[owner][square],
                  c.terms)
            << c.fen << " " << c.side;
        EXPECT_EQ(gameSearch.eval.hangingCount[owner], c.hanging) << c.fen;
    }
}

TEST_F(PawnTest, ScaledBonusesAreZeroInTheOpening) {
    // Black has no e-pawn: White's e4 passes it, but at stage 0 the bonus is
    // 0; what remains is backward (-6) on a file without enemy pawns (-4).
    Load("rnbqkbnr/pppp1ppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
    ExamineAs(WHITE);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 0);
    EXPECT_EQ(ScorePawn(gameSearch.eval, gamePosition, Sq("e4"), WHITE) -
                  gameSearch.eval.pawnSquareTable[WHITE][Sq("e4")],
              -10);
}

}  // namespace
