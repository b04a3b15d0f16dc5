/*
 * Checks the writing and reading of chess moves in algebraic notation against tables of positions.
 * A test sets up the FEN of each row, and where a move is expected it looks that move up among the
 * legal ones by its coordinate text. WriteSan must then give the exact text, and ReadSan must give
 * a move with the same origin, destination and flags. The last test feeds in texts that ReadSan
 * must refuse with a reason. The position is the shared gamePosition, so side has to be set along
 * with it before a move is looked up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/position/legal.h"
#include "game/san.h"
#include "game_support.h"

namespace {
class SanTest : public GameTest {
  protected:
    // Passed to LegalMoves, WriteSan and ReadSan along with the position, so the two must agree;
    // SetUpSide sets both.
    int side = WHITE;

    void SetUpSide(const char* fen) {
        SetUpPosition(fen);
        // A lone b between spaces can only be the side to move: the board field has no space
        // before it, and an en-passant square such as b3 has a digit after its letter.
        side = std::strstr(fen, " b ") ? BLACK : WHITE;
    }

    // The legal move of a coordinate text ("e7e8q" names the promotion).
    bool FindMove(const std::string& coordinate, MoveNode& found) {
        MoveNode moves[MAX_LEGAL_MOVES];
        const int count = LegalMoves(gamePosition, side, moves);
        // The letter's index in the string is the piece code, so the q of "e7e8q" gives 5. A text
        // of four characters gives 0, for a move that does not promote.
        const int promotion = coordinate.size() > 4 ? std::string(" pnbrqk").find(coordinate[4]) : 0;
        for (int i = 0; i < count; i++) {
            const MoveNode& m = moves[i];
            // The promotions of one pawn share origin and destination, so the piece has to match
            // too.
            const int piece = (m.flags & MOVE_PROMOTE) ? (m.flags & PROMOTION_PIECE_MASK) : 0;
            if (m.from == Sq(coordinate.c_str()) && m.to == Sq(coordinate.c_str() + 2) && piece == promotion) {
                found = m;
                return true;
            }
        }
        // found is left unset here, so the tests assert the result before they use it.
        return false;
    }
};

// The coordinate names one move beyond doubt; san is the text to be written in the first table and
// the text to be read in the second.
struct SanCase {
    const char* fen;
    const char* coordinate;
    const char* san;
};

// The checks cover origins given by file, rank or both, captures, promotions, castling, check and
// mate.
const SanCase sanCases[] = {
    {START_FEN, "e2e4", "e4"},
    {START_FEN, "g1f3", "Nf3"},
    // Two knights reach d2: the file tells them apart.
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3d2", "Nfd2"},
    // Two rooks on one file: the rank tells them apart.
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
    // Three queens on b2: a1 shares a file with a3 and a rank with c1.
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Qa1b2"},
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "c1b2", "Qcb2"},
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a3b2", "Q3b2"},
    // The knight on c3 is pinned, so the one on g3 needs no origin.
    {"4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1", "g3e4", "Ne4"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8n", "e8=N"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7d8r", "exd8=R"},
    {"8/8/8/8/8/8/p7/4K2k b - - 0 1", "a2a1q", "a1=Q+"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qxf7#"},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "c4f7", "Bxf7+"},
    {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8#"},
};

TEST_F(SanTest, WritesAndReadsEveryKindOfMove) {
    for (const SanCase& c : sanCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.coordinate);
        SetUpSide(c.fen);
        MoveNode move;
        ASSERT_TRUE(FindMove(c.coordinate, move));
        // SAN_SIZE is the room WriteSan is given for its text.
        char text[SAN_SIZE];
        WriteSan(gamePosition, side, move, text);
        EXPECT_STREQ(text, c.san);
        MoveNode read;
        std::string error;
        // Reads the text of the table rather than the one just written, so a fault in the writer
        // cannot hide one in the reader.
        ASSERT_EQ(ReadSan(gamePosition, side, c.san, read, error), 1) << error;
        EXPECT_EQ(read.from, move.from);
        EXPECT_EQ(read.to, move.to);
        // The flags hold the promotion piece, which the two squares alone would not show.
        EXPECT_EQ(read.flags, move.flags);
    }
}

// Forms other programs and people write for the same move.
const SanCase variantCases[] = {
    {START_FEN, "g1f3", "Nf3!?"},
    {START_FEN, "g1f3", "Nf3+"},
    {START_FEN, "g1f3", "Ng1f3"},
    {START_FEN, "g1f3", "Ngf3"},
    {START_FEN, "e2e4", "e2-e4"},
    {START_FEN, "e2e4", "e2e4"},
    {START_FEN, "e2e4", "e4!"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "ed5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6e.p."},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8q", "e8Q"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8n", "e8=n"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7d8q", "exd8=Q"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "0-0"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "0-0-0"},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qxf7"},
};

// The signs for check and mate are not held against the position: Nf3+ is read although it gives
// no check, and Qxf7 although it mates.
TEST_F(SanTest, ReadsTheCommonVariants) {
    for (const SanCase& c : variantCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.san);
        SetUpSide(c.fen);
        MoveNode expected, read;
        ASSERT_TRUE(FindMove(c.coordinate, expected));
        std::string error;
        ASSERT_EQ(ReadSan(gamePosition, side, c.san, read, error), 1) << error;
        EXPECT_EQ(read.from, expected.from);
        EXPECT_EQ(read.to, expected.to);
        EXPECT_EQ(read.flags, expected.flags);
    }
}

struct RefusedCase {
    const char* fen;
    const char* san;
    // A part of the expected message, so the rest of its wording may change.
    const char* reason;
};

// The reason depends on how far the reading gets: Nxf3 fits a knight move to an empty square and
// "captures nothing", while exd3 fits no legal move at all.
const RefusedCase refusedCases[] = {
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nd2", "ambiguous"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "Ra3", "ambiguous"},
    {"4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1", "Nce4", "not a legal move"},
    {START_FEN, "e5", "not a legal move"},
    {START_FEN, "Nd2", "not a legal move"},
    {START_FEN, "O-O", "not a legal move"},
    {START_FEN, "exd3", "not a legal move"},
    {START_FEN, "Nxf3", "captures nothing"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e8", "promotion piece is missing"},
    {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e8=K", "not a move"},
    {START_FEN, "e3=Q", "not a legal move"},
    {START_FEN, "", "not a move"},
    {START_FEN, "xyz", "no square"},
    {START_FEN, "Ng1f3g4", "not a move"},
    {START_FEN, "+!", "not a move"},
};

TEST_F(SanTest, RefusesAmbiguousAndIllegalMovesWithTheReason) {
    for (const RefusedCase& c : refusedCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.san);
        SetUpSide(c.fen);
        MoveNode read;
        std::string error;
        // A refusal returns 0; the accepted texts above return 1.
        EXPECT_EQ(ReadSan(gamePosition, side, c.san, read, error), 0);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
}  // namespace
