// Positions from FEN: what is read, what is refused.
#include "engine/position/check.h"
#include "engine/position/perft.h"
#include "position_support.h"

namespace {
class FenTest : public PositionTest {};

// Refusal must leave nothing half written: each text is tried on a position already in play, and
// return value, message and state are checked after every one.
TEST_F(FenTest, RefusesMalformedTextAndKeepsThePosition) {
    // Where a complete board lacks a home king or rook, the castling field is trimmed to match,
    // such as KQ without a black king or KQq with a pawn on h8, so that the castling rights are
    // not what gets the text refused.
    const char* refused[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",  // three fields
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x",  // seven
        "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // bad letter
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // bad digit
        "rnbqkbnr/pppppppp/0/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // nine squares
        "rnbqkbn/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // seven
        "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // seven ranks
        "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // nine ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1",
        "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",  // no black king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1",  // two white kings
        "rnbqkbnr/pppppppp/8/8/8/7P/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // seventeen white pieces
        "rnbqkbnP/pppppppp/8/8/8/8/1PPPPPPP/RNBQKBNR w KQq - 0 1",  // a pawn on the last rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",  // side to move
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqK - 0 1",  // castling twice
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w A - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",  // en passant on a wrong rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1",  // no pawn passed it
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3x 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - a 1",  // counters
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 -1",
        "4k3/8/8/8/8/8/8/4R2K w - - 0 1",  // Black, not to move, in check
    };
    Load(KIWIPETE);
    // A move is played first because a successful load sets lastTo to -1 and starts a new record;
    // a refused text that reset either would then show.
    Play(WHITE, "e1", "g1");
    const PositionSnapshot before = PositionSnapshot::Take();
    const int passed = gamePosition.enPassantSquare, last = gamePosition.lastTo, base = gamePosition.fiftyMoveBase;
    for (const char* fen : refused) {
        // A fresh string each time, so the message must come from this call and not from an
        // earlier refusal.
        std::string error;
        EXPECT_EQ(SetPositionFromFen(gamePosition, fen, error), -1) << fen;
        EXPECT_FALSE(error.empty()) << fen;
        EXPECT_TRUE(PositionSnapshot::Take() == before) << fen;
        EXPECT_EQ(gamePosition.enPassantSquare, passed);
        EXPECT_EQ(gamePosition.lastTo, last);
        EXPECT_EQ(gamePosition.fiftyMoveBase, base);
    }
    // The message has to name the cause: the number of fields, the offending letter in quotes, the
    // side lacking its king. One string serves all three calls, and the exact comparison at the
    // end shows that a new message replaces the old one.
    std::string error;
    SetPositionFromFen(gamePosition, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", error);
    EXPECT_NE(error.find("six"), std::string::npos) << error;
    SetPositionFromFen(gamePosition, "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", error);
    EXPECT_NE(error.find("'x'"), std::string::npos) << error;
    SetPositionFromFen(gamePosition, "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", error);
    EXPECT_EQ(error, "Black must have exactly one king");
}

// A missing right is stored as a move count of 1 on the rook's home square, and on the king's only
// when that side has neither right. "Kq" gives a1 and h8 a 1 but leaves e1 and e8 at 0, as each
// king may still castle one way.
TEST_F(FenTest, CastlingRightsBecomeMoveCountsOfTheHomeSquares) {
    struct Case {
        const char* rights;
        int a1, e1, h1, a8, e8, h8;
    } cases[] = {
        {"KQkq", 0, 0, 0, 0, 0, 0}, {"-", 1, 1, 1, 1, 1, 1}, {"Kq", 1, 0, 0, 0, 0, 1},
        {"kq", 1, 1, 1, 0, 0, 0},   {"Q", 0, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Kings and rooks stand at home in every case, so the counts can differ only through the
        // rights field.
        const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.rights + " - 0 1";
        Load(fen.c_str());
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("a1")], c.a1) << c.rights;
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("e1")], c.e1) << c.rights;
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("h1")], c.h1) << c.rights;
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("a8")], c.a8) << c.rights;
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("e8")], c.e8) << c.rights;
        EXPECT_EQ(gamePosition.squareMoveCount[Sq("h8")], c.h8) << c.rights;
        // Summing the whole board shows that no other square received a count: "Kq" must total 2
        // and "-" must total 6.
        int others = 0;
        for (int s = 0; s < 64; s++) others += gamePosition.squareMoveCount[s];
        EXPECT_EQ(others, c.a1 + c.e1 + c.h1 + c.a8 + c.e8 + c.h8);
    }
}

struct CastledCase {
    // The two numbers are the expected hasCastled entries after loading the text.
    const char* fen;
    int whiteCastled, blackCastled;
};

// A king and rook on the squares castling leaves them on count as castled.
TEST_F(FenTest, KingAndRookOnCastledSquaresCountAsCastled) {
    // Both wings are covered for both colours: king c1 with rook d1, king g1 with rook f1, and the
    // same on the eighth rank. The king's square alone is not enough, as the last two cases show.
    const CastledCase cases[] = {
        {"r4rk1/8/8/8/8/8/8/2KR3R w - - 0 1", 1, 1},    {"2kr3r/8/8/8/8/8/8/R4RK1 b - - 0 1", 1, 1},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 0, 0}, {"5rk1/8/8/8/8/8/8/5RK1 w - - 0 1", 1, 1},
        {"6k1/5r2/8/8/8/8/8/5NK1 w - - 0 1", 0, 0},  // a knight on f1, the rook elsewhere
        {"6k1/8/8/8/8/8/8/5rK1 w - - 0 1", 0, 0},  // a rook of the other colour
    };
    for (const CastledCase& c : cases) {
        Load(c.fen);
        EXPECT_EQ(gamePosition.hasCastled[WHITE], c.whiteCastled) << c.fen;
        EXPECT_EQ(gamePosition.hasCastled[BLACK], c.blackCastled) << c.fen;
    }
}

// The halfmove clock counts towards the fifty-move rule from before the record.
TEST_F(FenTest, TheHalfmoveClockGoesIntoTheFiftyMoveCount) {
    // The base is the clock negated, because the count is movesPlayed minus fiftyMoveBase and a
    // new record has no moves: 37 gives 0 - (-37) = 37. A clock of 5000 is held to 100, and a text
    // without counters gives 0.
    const std::pair<const char*, int> cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", 0},     {"4k3/8/8/8/8/8/8/4K2R w K - 37 60", -37},
        {"4k3/8/8/8/8/8/8/4K2R w K - 99 80", -99}, {"4k3/8/8/8/8/8/8/4K2R w K - 5000 80", -100},
        {"4k3/8/8/8/8/8/8/4K2R w K -", 0},
    };
    for (const auto& [fen, base] : cases) {
        Load(fen);
        EXPECT_EQ(gamePosition.fiftyMoveBase, base) << fen;
        // No move has been played yet, so the base kept for the start of the record equals the
        // current one.
        EXPECT_EQ(gamePosition.recordStartBase, base) << fen;
        EXPECT_EQ(gamePosition.movesPlayed - gamePosition.fiftyMoveBase, -base) << fen;
    }
}

TEST_F(FenTest, ReadsBoardSideAndEnPassantAndStartsAFreshRecord) {
    // The position is first dirtied with a played move, a castled flag and a square value, so the
    // zeros expected below must come from the load itself.
    Load(START_FEN);
    Play(WHITE, "g1", "f3");
    gamePosition.hasCastled[BLACK] = 1;
    gamePosition.squareValue[Sq("e4")] = 50;
    std::string error;
    // Four fields are enough, the two counters being optional. The return value is the side to
    // move.
    EXPECT_EQ(SetPositionFromFen(gamePosition, "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6", error),
              WHITE)
        << error;
    EXPECT_EQ(gamePosition.enPassantSquare, Sq("f6"));
    EXPECT_EQ(gamePosition.squarePiece[Sq("e5")], PAWN);
    EXPECT_EQ(gamePosition.squareColor[Sq("e5")], WHITE);
    EXPECT_EQ(gamePosition.squarePiece[Sq("d8")], QUEEN);
    EXPECT_EQ(gamePosition.squareColor[Sq("d8")], BLACK);
    EXPECT_EQ(gamePosition.squarePiece[Sq("e2")], NO_PIECE);
    EXPECT_EQ(gamePosition.squareColor[Sq("e2")], NEUTRAL);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.fiftyMoveBase, 0);  // no halfmove clock: none since the last pawn move
    EXPECT_EQ(gamePosition.lastTo, -1);
    EXPECT_EQ(gamePosition.hasCastled[BLACK], 0);
    EXPECT_EQ(gamePosition.squareValue[Sq("e4")], 0);
    EXPECT_EQ(gamePosition.pieceTypeCount[WHITE][KNIGHT], 2);
    EXPECT_EQ(gamePosition.pieceTypeCount[BLACK][QUEEN], 1);
    // Black has eight pawns here, yet the expected count is 0: pieceTypeCount does not include
    // pawns.
    EXPECT_EQ(gamePosition.pieceTypeCount[BLACK][PAWN], 0);
    for (int c = WHITE; c <= BLACK; c++)
        for (int i = 0; i < 256; i++) EXPECT_EQ(gamePosition.repetitionCounts[c][i], 0);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    // Storing the square is not enough; the move generator must also offer e5xf6 and flag it as en
    // passant.
    EXPECT_TRUE(Find(Generate(WHITE), "e5", "f6").flags & MOVE_EN_PASSANT);

    EXPECT_EQ(SetPositionFromFen(gamePosition, "4k3/8/8/8/3pP3/8/8/4K3 b - e3 12 40", error), BLACK) << error;
    EXPECT_EQ(gamePosition.enPassantSquare, Sq("e3"));
    // The king on e8 has five moves and the d4 pawn two, d3 and the en passant capture on e3.
    // Without the en-passant square the count would be 6.
    EXPECT_EQ(Perft(gamePosition, BLACK, 1), 7u);
}
}  // namespace
