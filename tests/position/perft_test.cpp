// Leaf counts of the legal move tree, against published counts and counts
// given by another engine for positions reached by random play.
#include "engine/position/perft.h"
#include "position_support.h"

namespace {
class PerftTest : public PositionTest {};

struct PerftCase {
    const char* fen;
    int depth;
    uint64_t leaves;
};

TEST_F(PerftTest, PublishedPositions) {
    const PerftCase cases[] = {
        {START_FEN, 1, 20},
        {START_FEN, 2, 400},
        {START_FEN, 3, 8902},
        {START_FEN, 4, 197281},
        {KIWIPETE, 1, 48},
        {KIWIPETE, 2, 2039},
        {KIWIPETE, 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    };
    for (const PerftCase& c : cases) {
        const int side = Load(c.fen);
        const PositionSnapshot before = PositionSnapshot::Take();
        EXPECT_EQ(Perft(side, c.depth), c.leaves) << c.fen << " depth " << c.depth;
        EXPECT_TRUE(PositionSnapshot::Take() == before) << c.fen;
    }
}

// En passant exposing the king along a rank, two en-passant captures,
// promotions on both sides, castling under fire.
TEST_F(PerftTest, PinsChecksAndSpecialMoves) {
    const PerftCase cases[] = {
        {"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", 5, 23591},
        {"r3k2r/8/8/8/3pPp2/8/8/R3K1RR b KQkq e3 0 1", 3, 20501},
        {"8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 5, 206379},
        {"3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 5, 185429},
        {"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 3, 27826},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 4, 182838},
    };
    for (const PerftCase& c : cases) {
        const int side = Load(c.fen);
        EXPECT_EQ(Perft(side, c.depth), c.leaves) << c.fen << " depth " << c.depth;
    }
}

TEST_F(PerftTest, PositionsFromRandomPlay) {
    const PerftCase cases[] = {
        {"8/p2k1Bbr/1nrp3Q/2p1pb2/Pp2P3/1PN2P1p/2P3PP/R1B2K1R b - - 1 20", 3, 30861},
        {"r1n1Br1k/5p2/3n2p1/p3p3/3B3P/4qP2/2R3p1/3K2R1 b - - 0 27", 3, 36432},
        {"1rk2b2/1q2r2Q/pnp1P1p1/3pPpB1/4n1P1/1pN2N1p/PPP4P/2R1KR2 b - - 5 20", 3, 49679},
        {"2r1kr2/p1pq1pb1/4p1p1/3n3P/P1b1P1n1/2p3Q1/1PPB1P1P/2RK3R w - - 0 13", 3, 54151},
        {"5k2/r2Rb3/bnp1p3/4Qpp1/1B2nPr1/1p1q3p/PPP1B1PP/4KR2 w - - 0 18", 3, 83469},
        {"r1b1kbnr/pp1pppp1/n1p5/q6p/P3P2P/1P5R/2PP1PP1/RNBQKBN1 b Qkq - 1 5", 3, 37384},
        {"rnb1k2r/1p6/3pp3/p1p2pb1/PPNPPPP1/3QBNP1/Rq3R1p/5K2 b q - 3 32", 3, 89864},
        {"n2k1br1/p4p1p/Pr4pn/2ppp1q1/1PN1P1PP/B1PP2Q1/2R2P1R/3K1BN1 w - - 0 23", 3, 53066},
        {"1r5r/p1qp1Nk1/1n2p1pb/1B1P4/8/P1Q3nP/1PP2P1P/R1R3K1 b - - 0 16", 3, 13871},
        {"1k6/rb2npb1/p3p1Pr/2pq4/pPpPnP1P/P1B4R/4K3/RN3BN1 w - - 1 33", 3, 24333},
    };
    for (const PerftCase& c : cases) {
        const int side = Load(c.fen);
        EXPECT_EQ(Perft(side, c.depth), c.leaves) << c.fen << " depth " << c.depth;
    }
}

TEST_F(PerftTest, DepthZeroIsOneLeaf) {
    Load(START_FEN);
    EXPECT_EQ(Perft(WHITE, 0), 1u);
    // Mate and stalemate have no moves.
    EXPECT_EQ(Perft(Load("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), 1), 0u);
    EXPECT_EQ(Perft(Load("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), 1), 0u);
}
}  // namespace
