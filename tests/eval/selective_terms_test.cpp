#include <cctype>
#include <string>

#include "engine/eval/selective_terms.h"
#include "engine/eval/taper.h"
#include "eval_support.h"

namespace {

class SelectiveTermsTest : public EvalTest {
  protected:
    void TearDown() override { gameSearch.eval.selectiveTerms = false; }

    // The same position seen from the other side: ranks flipped, colours and
    // the side to move swapped.
    static std::string MirrorFen(const std::string& fen) {
        const std::size_t boardEnd = fen.find(' ');
        const std::string board = fen.substr(0, boardEnd);
        std::string mirrored;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = board.find('/', start);
            const std::string rank =
                board.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            mirrored = mirrored.empty() ? rank : rank + "/" + mirrored;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        for (char& ch : mirrored) ch = std::isupper(ch) ? std::tolower(ch) : std::toupper(ch);
        std::string rest = fen.substr(boardEnd + 1);
        rest[0] = rest[0] == 'w' ? 'b' : 'w';
        std::size_t castling = 2;
        while (rest[castling] != ' ') {
            char& ch = rest[castling++];
            if (ch != '-') ch = std::isupper(ch) ? std::tolower(ch) : std::toupper(ch);
        }
        const std::size_t passant = castling + 1;
        if (rest[passant] != '-') rest[passant + 1] = rest[passant + 1] == '3' ? '6' : '3';
        return mirrored + " " + rest;
    }

    static int PassedPawnsOf(const char* fen, int c, int phase) {
        Load(fen);
        ExamineAs(c);
        return ScorePassedPawns(gameSearch.eval, gamePosition, c, phase);
    }

    using Term = int (*)(const EvalState&, const Position&, int, int);
    static int TermOf(Term term, const char* fen, int c, int phase) {
        Load(fen);
        ExamineAs(c);
        return term(gameSearch.eval, gamePosition, c, phase);
    }

    static int FullScore(const std::string& fen, bool terms) {
        const int side = Load(fen.c_str());
        gameSearch.eval.selectiveTerms = terms;
        return Evaluate(side);
    }
};

// Positions with something for every term, both sides alike or not.
const char* const SAMPLE_POSITIONS[] = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
    "8/5pk1/6p1/3P4/2p5/6P1/5PK1/8 b - - 0 40",
    "2r3k1/1q3ppp/p3p3/1p1nP3/3N4/1P4Q1/P4PPP/3R2K1 w - - 0 25",
    "r3k2r/ppp2ppp/2n1bn2/2bpp1B1/4P3/2NP1N2/PPP1BPPP/R2QK2R b KQkq - 0 8",
    "8/2P5/8/1p6/1P3k2/8/5K2/8 w - - 0 50",
    "6k1/5ppp/8/8/8/8/1B3PPP/1B4K1 w - - 0 30",
};

TEST_F(SelectiveTermsTest, PassedPawnsByTheirFileAndBothNeighbours) {
    const struct {
        const char* fen;
        int white;
        int black;
    } cases[] = {
        // Each pawn has the other ahead of it on a neighbouring file.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", 0, 0},
        // Past each other: e4 on its fourth rank, d3 on Black's sixth.
        {"4k3/8/8/8/4P3/3p4/8/4K3 w - - 0 1", 10, 40},
        // Blocked from a neighbouring file only, which the shared term ignores.
        {"4k3/5p2/8/8/4P3/8/8/4K3 w - - 0 1", 0, 0},
        {"4k3/1p6/8/8/P7/8/8/4K3 w - - 0 1", 0, 0},
        {"4k3/6p1/8/8/7P/8/8/4K3 w - - 0 1", 0, 0},
        // Two files away does not count.
        {"4k3/2p5/8/8/P7/8/8/4K3 w - - 0 1", 10, 5},
        // Doubled: only the front pawn is the passer.
        {"4k3/8/8/4P3/4P3/8/8/4K3 w - - 0 1", 20, 0},
        // d5 guarded by e4 (20 + 12); side by side (10 + 8 each).
        {"4k3/8/8/3P4/4P3/8/8/4K3 w - - 0 1", 32 + 10, 0},
        {"4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", 2 * (10 + 8), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PassedPawnsOf(c.fen, WHITE, 0), c.white) << c.fen;
        EXPECT_EQ(PassedPawnsOf(c.fen, BLACK, 0), c.black) << c.fen;
    }
}

TEST_F(SelectiveTermsTest, InTheEndingThePasserWantsTheEnemyKingFarAndItsOwnNear) {
    // e5: 25, and twice (4 x 5 - 2 x d) for the kings' distances to e6,
    // capped at five squares.
    EXPECT_EQ(PassedPawnsOf("8/8/8/4P3/8/8/8/k3K3 w - - 0 1", WHITE, TAPER_SCALE), 25 + 2 * (20 - 2 * 5));
    EXPECT_EQ(PassedPawnsOf("8/8/8/4PK2/8/8/8/k7 w - - 0 1", WHITE, TAPER_SCALE), 25 + 2 * (20 - 2 * 1));
    EXPECT_EQ(PassedPawnsOf("8/3k4/8/4P3/8/8/8/4K3 w - - 0 1", WHITE, TAPER_SCALE), 25 + 2 * (4 * 1 - 2 * 5));
    // The middlegame value knows nothing of the kings.
    EXPECT_EQ(PassedPawnsOf("8/3k4/8/4P3/8/8/8/4K3 w - - 0 1", WHITE, 0), 20);
}

TEST_F(SelectiveTermsTest, KingAttackNeedsAQueenAndASecondKindOfPiece) {
    // Queen and knight on f7 and h7, which only the king defends: 2 x (4 + 2 + 1).
    const char* attack = "6k1/5ppp/8/6NQ/8/8/8/6K1 w - - 0 1";
    EXPECT_EQ(TermOf(ScoreKingAttack, attack, WHITE, 0), 14 * 14 / 8);
    EXPECT_EQ(TermOf(ScoreKingAttack, attack, WHITE, TAPER_SCALE), 0);
    EXPECT_EQ(TermOf(ScoreKingAttack, attack, BLACK, 0), 0);
    // The queen alone; the knight and a rook without the queen.
    EXPECT_EQ(TermOf(ScoreKingAttack, "6k1/5ppp/8/7Q/8/8/8/6K1 w - - 0 1", WHITE, 0), 0);
    EXPECT_EQ(TermOf(ScoreKingAttack, "6k1/5ppp/8/6NR/8/8/8/6K1 w - - 0 1", WHITE, 0), 0);
}

TEST_F(SelectiveTermsTest, TheMirroredPositionScoresTheSame) {
    for (const char* fen : SAMPLE_POSITIONS) {
        const std::string mirrored = MirrorFen(fen);
        EXPECT_EQ(FullScore(fen, true), FullScore(mirrored, true)) << fen << " / " << mirrored;
        const int side = Load(fen);
        ExamineAs(side);
        const int terms = ScoreSelectiveTerms(gameSearch.eval, gamePosition, side);
        const int mirroredSide = Load(mirrored.c_str());
        ExamineAs(mirroredSide);
        EXPECT_EQ(ScoreSelectiveTerms(gameSearch.eval, gamePosition, mirroredSide), terms) << fen;
    }
}

TEST_F(SelectiveTermsTest, TheSharedEvaluationIsUnchangedWithTheTermsOff) {
    const int classic[] = {-299, 159, 21};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FullScore(SAMPLE_POSITIONS[i], false), classic[i]) << SAMPLE_POSITIONS[i];
    // Passers on d5 and c4, the kings at unequal distances.
    EXPECT_NE(FullScore(SAMPLE_POSITIONS[1], true), classic[1]);
}

}  // namespace
