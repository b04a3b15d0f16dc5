// Making and unmaking moves, castling, en passant and the rebuild.
#include "engine/position/attack.h"
#include "engine/position/check.h"
#include "engine/search/repetition.h"
#include "position_support.h"

namespace {
// The positions every move of which is made and taken back.
const char* const ROUND_TRIP_POSITIONS[] = {
    START_FEN,
    KIWIPETE,
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    // Promotions with and without capture for both sides, en passant, castling.
    "r1b1k2r/1P4P1/8/3pP3/8/8/p5p1/R3K2R w KQkq d6 0 1",
    "r3k2r/1P4P1/8/8/3Pp3/8/p5p1/R1B1K2R b KQkq d3 0 1",
};

// Shared helpers for the tests below: one fills the position with recognisable values, two walk
// the move tree recursively, and one compares the stored square sets with the board. They work on
// the globals gamePosition and gameSearch, so a test has to call Load before using them.
class MakeMoveTest : public PositionTest {
  protected:
    // Square values and repetition counts that a round trip must bring back.
    static void Decorate() {
        // The value 3 * s - 40 differs from square to square and is zero for no s, since 40 is not
        // a multiple of 3. A value put back on the wrong square, or lost, therefore shows up.
        // Empty squares hold 0.
        for (int s = 0; s < 64; s++)
            gamePosition.squareValue[s] = gamePosition.squarePiece[s] == NO_PIECE ? 0 : 3 * s - 40;
        // The counts run from 0 to 4, and the two colours differ at the same index, so a count
        // taken back for the wrong side or the wrong key does not go unnoticed.
        for (int c = WHITE; c <= BLACK; c++)
            for (int i = 0; i < 256; i++) gamePosition.repetitionCounts[c][i] = (7 * i + c) % 5;
    }

    // Applies and retracts every move of side, and for each every reply, at
    // ply, checking the position after each step.
    static void RoundTrips(int side, int ply, int levels, const std::string& line) {
        // The caller sets the start of the first list. Generating a ply stores the end of its list
        // in plyStart[ply + 1], which is where the replies begin, so the recursion does not
        // overwrite the list being looped over.
        if (ply == 1) gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, ply);
        // One snapshot serves the whole list: whatever a move leaves behind after its retraction
        // fails the comparison at once instead of being taken as the new starting point.
        const PositionSnapshot before = PositionSnapshot::Take();
        const int enPassantBefore = gamePosition.enPassantSquare;
        const int lastToBefore = gamePosition.lastTo;
        for (int i = gameSearch.tree.plyStart[ply]; i < gameSearch.tree.plyStart[ply + 1]; i++) {
            // A node names squares, not piece list slots. The remaining entries thus stay valid
            // even though taking back a capture can change the order of a piece list.
            const MoveNode node = gameSearch.tree.nodes[i];
            const std::string here = line + " " + SquareName(node.from) + SquareName(node.to);
            UndoValues undo;
            int increment;
            ApplyMove(gamePosition, side, node, undo, increment);
            // The position has to be sound in the middle of the line too, not just after the move
            // is taken back, because the replies are generated from it.
            ASSERT_TRUE(PositionIsConsistent(gamePosition)) << here;
            EXPECT_EQ(gamePosition.movesPlayed, before.position.movesPlayed + 1) << here;
            // Replies to an illegal move could take the king; nothing searches them.
            if (levels > 1 && !IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]))
                RoundTrips(otherSide[side], ply + 1, levels - 1, here);
            // Needs the same side, node and undo that ApplyMove was given, and the replies must
            // have been retracted before it: moves come off in the reverse of the order they were
            // made.
            RetractMove(gamePosition, side, node, undo);
            ASSERT_TRUE(PositionSnapshot::Take() == before) << here;
            ASSERT_TRUE(PositionIsConsistent(gamePosition)) << here;
            EXPECT_EQ(gamePosition.enPassantSquare, enPassantBefore) << here;
            EXPECT_EQ(gamePosition.lastTo, lastToBefore) << here;
        }
    }

    // The square sets kept by each move against those read off the board.
    static void ExpectSquareSetsOfTheBoard(const std::string& line) {
        // Sized to take NEUTRAL and NO_PIECE as indexes as well, so the loop can file empty
        // squares like any others without a test.
        Bitboard sides[3] = {};
        Bitboard kinds[7] = {};
        for (int s = 0; s < 64; s++) {
            sides[gamePosition.squareColor[s]] |= SquareBit(s);
            kinds[gamePosition.squarePiece[s]] |= SquareBit(s);
        }
        for (int c = WHITE; c <= BLACK; c++)
            ASSERT_EQ(gamePosition.sideSquares[c], sides[c]) << line << " colour " << c;
        for (int p = PAWN; p <= KING; p++) ASSERT_EQ(gamePosition.kindSquares[p], kinds[p]) << line << " piece " << p;
        // kinds[NO_PIECE] has gathered the empty squares by now, but the position keeps no such
        // set: its entry must stay 0. A quiet move that toggled a bit for its missing victim would
        // be caught here.
        ASSERT_EQ(gamePosition.kindSquares[NO_PIECE], 0u) << line;
        // The complement of the empty squares is the occupied ones, which ties the two colours
        // together and also checks that empty squares are marked NEUTRAL.
        ASSERT_EQ(OccupiedSquares(gamePosition), ~sides[NEUTRAL]) << line;
    }

    // Same walk as RoundTrips, but it rebuilds the sets from the 64 squares after each apply and
    // each retraction instead of comparing snapshots. A set that is wrong in between is found even
    // if the retraction would repair it.
    static void WalkSquareSets(int side, int ply, int levels, const std::string& line) {
        if (ply == 1) gameSearch.tree.plyStart[1] = 0;
        GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, side, ply);
        for (int i = gameSearch.tree.plyStart[ply]; i < gameSearch.tree.plyStart[ply + 1]; i++) {
            const MoveNode node = gameSearch.tree.nodes[i];
            const std::string here = line + " " + SquareName(node.from) + SquareName(node.to);
            UndoValues undo;
            int increment;
            ApplyMove(gamePosition, side, node, undo, increment);
            ExpectSquareSetsOfTheBoard(here);
            // The king is in slot 0 of its side's list. If the mover left it attacked, the move
            // was illegal and the line ends here.
            if (levels > 1 && !IsSquareAttacked(gamePosition, gamePosition.pieceSquares[side][0], otherSide[side]))
                WalkSquareSets(otherSide[side], ply + 1, levels - 1, here);
            RetractMove(gamePosition, side, node, undo);
            ExpectSquareSetsOfTheBoard(here + " retracted");
            // A failed ASSERT returns from the helper it stands in, not from its callers. The walk
            // has to ask for the failure itself, or it would go on and report the same damage for
            // a great many lines.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

// Three levels let a set damaged by one move be carried into the reply and the answer to it, with
// castling, en passant and promotion mixed in one line.
TEST_F(MakeMoveTest, TheSquareSetsFollowTheBoardThroughEveryLineOfThreeMoves) {
    for (const char* fen : ROUND_TRIP_POSITIONS) {
        const int side = Load(fen);
        ExpectSquareSetsOfTheBoard(fen);
        WalkSquareSets(side, 1, 3, fen);
        if (HasFatalFailure()) return;
    }
}

TEST_F(MakeMoveTest, EveryMoveAndReplyIsTakenBackExactly) {
    for (const char* fen : ROUND_TRIP_POSITIONS) {
        const int side = Load(fen);
        // Starting from a nonzero count makes the moves write further along gameList than its
        // first entries, and the count must come back to 7.
        gamePosition.movesPlayed = 7;
        // Has to follow Load, because the values are given out according to the pieces on the
        // board.
        Decorate();
        RoundTrips(side, 1, 2, fen);
    }
}

TEST_F(MakeMoveTest, DoubleStepSetsTheEnPassantSquare) {
    Load(START_FEN);
    Play(WHITE, "e2", "e4");
    // Squares count from a1 = 0 along the ranks, so e3 is 2 * 8 + 4 = 20. No black pawn stands
    // beside e4: the square is recorded whether or not a capture is possible.
    EXPECT_EQ(gamePosition.enPassantSquare, 20);
    Play(BLACK, "d7", "d5");
    EXPECT_EQ(gamePosition.enPassantSquare, Sq("d6"));
    Play(WHITE, "g1", "f3");
    // A move that is not a double step clears the square, so the right lasts for one reply.
    EXPECT_EQ(gamePosition.enPassantSquare, -1);
    Play(BLACK, "d5", "d4");
    // A single pawn step sets nothing, although it is a pawn that moves.
    EXPECT_EQ(gamePosition.enPassantSquare, -1);
    EXPECT_EQ(gamePosition.lastTo, Sq("d4"));
}

TEST_F(MakeMoveTest, CastlingMovesKingAndRookAndRecordsTheSide) {
    Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const PositionSnapshot before = PositionSnapshot::Take();
    // The node is taken from the generator because it carries the castling flag; from e1 and g1
    // alone would not say that a rook moves too.
    const MoveNode node = Find(Generate(WHITE), "e1", "g1");
    UndoValues undo;
    // Starts at 99 so that the 0 expected below can come only from ApplyMove having written it.
    int increment = 99;
    ApplyMove(gamePosition, WHITE, node, undo, increment);
    EXPECT_EQ(gamePosition.squarePiece[Sq("g1")], KING);
    // listIndex is the way back from a square to its slot in pieceSquares. The king must keep slot
    // 0, where these tests look for it when they ask whether it is attacked.
    EXPECT_EQ(gamePosition.listIndex[Sq("g1")], 0);
    EXPECT_EQ(gamePosition.pieceSquares[WHITE][0], Sq("g1"));
    EXPECT_EQ(gamePosition.squarePiece[Sq("f1")], ROOK);
    EXPECT_EQ(gamePosition.squareColor[Sq("f1")], WHITE);
    EXPECT_EQ(gamePosition.squarePiece[Sq("e1")], NO_PIECE);
    EXPECT_EQ(gamePosition.squarePiece[Sq("h1")], NO_PIECE);
    EXPECT_EQ(gamePosition.hasCastled[WHITE], 1);
    // The counts belong to the squares that were left, and castling leaves two: the king's and the
    // rook's.
    EXPECT_EQ(gamePosition.squareMoveCount[Sq("e1")], 1);
    EXPECT_EQ(gamePosition.squareMoveCount[Sq("h1")], 1);
    EXPECT_EQ(increment, 0);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    // The entry sits at the index movesPlayed has after the move, not before it.
    const GameEntry& entry = gamePosition.gameList[gamePosition.movesPlayed];
    EXPECT_EQ(entry.move, MakeMove(Sq("e1"), Sq("g1")));
    EXPECT_EQ(entry.capturedPiece, NO_PIECE);
    // Castling is recorded as NO_PIECE with the mover's own colour, a pair no real capture can
    // give. The en passant test below expects NO_PIECE with NEUTRAL, so the colour is what tells
    // the two apart.
    EXPECT_EQ(entry.capturedColor, WHITE);
    RetractMove(gamePosition, WHITE, node, undo);
    EXPECT_TRUE(PositionSnapshot::Take() == before);

    // Queen side for Black: the rook goes from a8 to d8.
    Load("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    Play(BLACK, "e8", "c8");
    EXPECT_EQ(gamePosition.squarePiece[Sq("c8")], KING);
    EXPECT_EQ(gamePosition.squarePiece[Sq("d8")], ROOK);
    EXPECT_EQ(gamePosition.squarePiece[Sq("a8")], NO_PIECE);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].capturedColor, BLACK);
}

TEST_F(MakeMoveTest, EnPassantCaptureRemovesThePawnBehind) {
    Load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    // The pawn lands on d6, which is empty, while its victim stands one rank behind on d5.
    // Clearing the destination square alone would leave that pawn on the board.
    Play(WHITE, "e5", "d6");
    EXPECT_EQ(gamePosition.squarePiece[Sq("d5")], NO_PIECE);
    EXPECT_EQ(gamePosition.squarePiece[Sq("d6")], PAWN);
    // Black has just the king left, and material counts the king's value too, so the total does
    // not fall to 0.
    EXPECT_EQ(gamePosition.material[BLACK], pieceValue[KING]);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].capturedPiece, NO_PIECE);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].capturedColor, NEUTRAL);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

// The pawn goes from e3 to d4 in each case, and the position of a second white pawn decides the
// change. The c-file is empty in cases one, two and four, yet it costs 15 only in the fourth: the
// expected changes hold one term each, not a sum.
TEST_F(MakeMoveTest, PawnCapturesScoreTheirPawnStructure) {
    struct Case {
        const char* fen;
        int change;  // without the victim's square value
    } cases[] = {
        {"4k3/8/8/8/3n4/4P3/3P4/4K3 w - - 0 1", -15},  // doubles on the d-file
        {"4k3/8/8/8/3n4/4P3/4P3/4K3 w - - 0 1", 15},  // undoubles the e-file
        {"4k3/8/8/8/3n4/4P3/2P5/4K3 w - - 0 1", 0},  // a neighbour on the far side
        {"4k3/8/8/8/3n4/4P3/8/4K3 w - - 0 1", -15},  // none there
    };
    for (const Case& c : cases) {
        Load(c.fen);
        // Two different values tell the victim's share from the pawn's own. In the first case the
        // increment is 37 - 15 = 22, in the second 37 + 15 = 52; the 11 does not enter it.
        gamePosition.squareValue[Sq("d4")] = 37;
        gamePosition.squareValue[Sq("e3")] = 11;
        const MoveNode node = Find(Generate(WHITE), "e3", "d4");
        UndoValues undo;
        int increment = 0;
        ApplyMove(gamePosition, WHITE, node, undo, increment);
        EXPECT_EQ(increment, c.change + 37) << c.fen;
        EXPECT_EQ(gamePosition.squareValue[Sq("d4")], 11) << c.fen;  // the value travels with the pawn
        // ApplyMove overwrites both squares, so undo has to hold both old values for the
        // retraction to put back.
        EXPECT_EQ(undo.toValue, 37);
        EXPECT_EQ(undo.fromValue, 11);
        EXPECT_EQ(undo.capturedPiece, KNIGHT);
        EXPECT_EQ(undo.capturedColor, BLACK);
        RetractMove(gamePosition, WHITE, node, undo);
        EXPECT_EQ(gamePosition.squareValue[Sq("d4")], 37);
    }
    // An edge file counts as no neighbour.
    Load("4k3/8/8/8/1n6/P7/1P6/4K3 w - - 0 1");
    UndoValues undo;
    int increment = 0;
    // The capture brings the a-pawn onto the b-file, where b2 already stands, so -15 matches the
    // doubling case above. No square values are set here, hence nothing is added for the knight.
    ApplyMove(gamePosition, WHITE, Find(Generate(WHITE), "a3", "b4"), undo, increment);
    EXPECT_EQ(increment, -15);
}

TEST_F(MakeMoveTest, PromotionChangesPieceCountsAndMaterial) {
    Load("4k3/P7/8/8/8/8/8/1N2K1N1 w - - 0 1");
    ASSERT_EQ(gamePosition.pieceTypeCount[WHITE][KNIGHT], 2);
    gamePosition.squareValue[Sq("a7")] = 25;
    // Four promotion entries share the squares a7 and a8, so the piece must be given to pick the
    // knight.
    const MoveNode node = Find(Generate(WHITE), "a7", "a8", KNIGHT);
    UndoValues undo;
    int increment = 0;
    ApplyMove(gamePosition, WHITE, node, undo, increment);
    EXPECT_EQ(gamePosition.squarePiece[Sq("a8")], KNIGHT);
    EXPECT_EQ(gamePosition.pieceTypeCount[WHITE][KNIGHT], 3);
    EXPECT_EQ(gamePosition.material[WHITE], pieceValue[KING] + 3 * pieceValue[KNIGHT]);
    EXPECT_EQ(gamePosition.pawnMaterial[WHITE], 0);
    EXPECT_EQ(gamePosition.pawnsOnFile[WHITE][0], 0);
    // The pawn's square value of 25 is given up and the new knight starts with none. The gain in
    // material is not part of the increment; it shows in material instead.
    EXPECT_EQ(increment, -25);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    RetractMove(gamePosition, WHITE, node, undo);
    EXPECT_EQ(gamePosition.squarePiece[Sq("a7")], PAWN);
    EXPECT_EQ(gamePosition.pieceTypeCount[WHITE][KNIGHT], 2);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(MakeMoveTest, OnlyReversibleMovesCountForRepetition) {
    // Sums over the 256 slots because the later keys are not known here, and two positions may
    // share the same low eight bits.
    auto total = [](int side) {
        int sum = 0;
        for (int i = 0; i < 256; i++) sum += gamePosition.repetitionCounts[side][i];
        return sum;
    };
    Load("4k3/8/8/3p4/4P3/8/8/4K1N1 w - - 0 1");
    // The slot is the low eight bits of the key, read before the move: Play changes positionKey.
    const int before = gamePosition.positionKey & 255;
    Play(WHITE, "g1", "f3");  // the key of the position the knight left
    EXPECT_EQ(gamePosition.repetitionCounts[WHITE][before], 1);
    Play(BLACK, "d5", "e4");  // a capture
    EXPECT_EQ(total(BLACK), 0);
    Play(WHITE, "f3", "e5");
    // Both knight moves are still counted. Black's capture added nothing for Black, but it did not
    // clear White's counts either.
    EXPECT_EQ(total(WHITE), 2);
    Play(BLACK, "e8", "e7");
    EXPECT_EQ(total(BLACK), 1);
    Play(WHITE, "e1", "e2");
    Play(BLACK, "e4", "e3");  // a pawn move
    EXPECT_EQ(total(BLACK), 1);
    EXPECT_EQ(total(WHITE), 3);
}

TEST_F(MakeMoveTest, RebuildListsPiecesInSquareOrderKingFirst) {
    Load(START_FEN);
    RecomputePositionState(gamePosition);
    // The king is taken out of the square order and put first; the other pieces follow from a1 to
    // h2.
    const std::vector<int> expected = {Sq("e1"), Sq("a1"), Sq("b1"), Sq("c1"), Sq("d1"), Sq("f1"), Sq("g1"), Sq("h1"),
                                       Sq("a2"), Sq("b2"), Sq("c2"), Sq("d2"), Sq("e2"), Sq("f2"), Sq("g2"), Sq("h2")};
    EXPECT_EQ(std::vector<int>(gamePosition.pieceSquares[WHITE], gamePosition.pieceSquares[WHITE] + 16), expected);
    // This is the index of the last entry, not the number of pieces: 15 stands for 16 pieces.
    EXPECT_EQ(gamePosition.lastPieceIndex[WHITE], 15);
    EXPECT_EQ(gamePosition.lastPieceIndex[BLACK], 15);
    EXPECT_EQ(gamePosition.pieceSquares[BLACK][0], Sq("e8"));
    // The sum is 5610, with 1200 of it for the king.
    EXPECT_EQ(gamePosition.material[WHITE], 8 * 100 + 2 * 350 + 2 * 355 + 2 * 550 + 1100 + 1200);
    EXPECT_EQ(gamePosition.pawnMaterial[BLACK], 800);
    EXPECT_EQ(gamePosition.enPassantSquare, -1);
}

// Shows that retraction restores the set of pieces but not their order. Since the generator walks
// the list from its end, the order of moves can differ after a capture was tried, and code must
// not keep list slots across such a pair.
TEST_F(MakeMoveTest, ACaptureAndItsRetractionReorderTheVictimsList) {
    Load("4k3/7p/8/8/8/2p5/3P4/4K3 w - - 0 1");
    EXPECT_EQ(std::vector<int>(gamePosition.pieceSquares[BLACK], gamePosition.pieceSquares[BLACK] + 3),
              (std::vector<int>{Sq("e8"), Sq("c3"), Sq("h7")}));
    const uint32_t key = gamePosition.positionKey, lock = gamePosition.positionLock;
    const MoveNode node = Find(Generate(WHITE), "d2", "c3");
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, WHITE, node, undo, increment);
    // The last entry, h7, moves into the freed slot 1 and the list shrinks by one, so no gap is
    // left.
    EXPECT_EQ(gamePosition.lastPieceIndex[BLACK], 1);
    EXPECT_EQ(gamePosition.pieceSquares[BLACK][1], Sq("h7"));
    // The pawn is appended at the end rather than put back in slot 1, which leaves c3 and h7
    // exchanged.
    RetractMove(gamePosition, WHITE, node, undo);
    EXPECT_EQ(std::vector<int>(gamePosition.pieceSquares[BLACK], gamePosition.pieceSquares[BLACK] + 3),
              (std::vector<int>{Sq("e8"), Sq("h7"), Sq("c3")}));
    // The hash depends on which piece stands where, so the changed list order must not touch it.
    EXPECT_EQ(gamePosition.positionKey, key);
    EXPECT_EQ(gamePosition.positionLock, lock);
    EXPECT_EQ(gamePosition.squareMoveCount[Sq("c3")], 0);
    EXPECT_EQ(gamePosition.squareMoveCount[Sq("d2")], 0);
}

// The moves update the hash step by step. It must come out the same for either order, and the same
// again when computed afresh from the board.
TEST_F(MakeMoveTest, TheHashIsThatOfTheBoard) {
    // The same placement by two move orders gives the same words.
    Load(START_FEN);
    Play(WHITE, "g1", "f3");
    Play(BLACK, "g8", "f6");
    Play(WHITE, "b1", "c3");
    const uint32_t key = gamePosition.positionKey, lock = gamePosition.positionLock;
    Load(START_FEN);
    Play(WHITE, "b1", "c3");
    Play(BLACK, "g8", "f6");
    Play(WHITE, "g1", "f3");
    EXPECT_EQ(gamePosition.positionKey, key);
    EXPECT_EQ(gamePosition.positionLock, lock);
    RecomputePositionState(gamePosition);
    EXPECT_EQ(gamePosition.positionKey, key);
    EXPECT_EQ(gamePosition.positionLock, lock);
}
}  // namespace
