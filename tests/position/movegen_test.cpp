// Move generation: order, flags, ordering scores, the capture generator and
// the bounds of the Tree.
#include "position_support.h"

namespace {
class MoveGenTest : public PositionTest {
  protected:
    // Find reports a missing move by a node with a negative from, so no separate flag is needed.
    static bool Has(const std::vector<MoveNode>& moves, const char* from, const char* to) {
        return Find(moves, from, to).from >= 0;
    }
};

// The score a plain move gets from the full generator; bonuses are added to it. The capture
// generator does not use it and scores from 0.
constexpr int BASE = -20000;

// The text leaves out the promotion piece, so the four promotions of a pawn would look alike. The
// positions compared this way have none.
std::vector<std::string> Texts(const std::vector<MoveNode>& moves) {
    std::vector<std::string> texts;
    for (const MoveNode& node : moves) texts.push_back(SquareName(node.from) + SquareName(node.to));
    return texts;
}

// The list holds e1, then a1 to h1, then a2 to h2. Read backwards it gives the h-pawn first, the
// pawns down to a2, then the knights on g1 and b1. The other pieces have no moves.
TEST_F(MoveGenTest, StartPositionListsPiecesFromTheLastEntryDownToTheKing) {
    Load(START_FEN);
    const std::vector<MoveNode> moves = Generate(WHITE);
    const std::vector<std::string> expected = {
        "h2h3", "h2h4", "g2g3", "g2g4", "f2f3", "f2f4", "e2e3", "e2e4", "d2d3", "d2d4",
        "c2c3", "c2c4", "b2b3", "b2b4", "a2a3", "a2a4", "g1f3", "g1h3", "b1a3", "b1c3",
    };
    EXPECT_EQ(Texts(moves), expected);
    for (const MoveNode& node : moves) {
        EXPECT_EQ(node.score, BASE);
        EXPECT_EQ(node.flags, 0);
        EXPECT_EQ(node.reply, NO_MOVE);
    }
    // The side comes from the argument, not from the position, so Black's 20 moves can be listed
    // although White is to move.
    EXPECT_EQ(Generate(BLACK).size(), 20u);
}

// The pawn on a7 is White's last list entry, so its eight entries open the list: four for the step
// to a8, then four for the capture on b8. A queen by capture scores -20000 + 800 + 549 = -18651.
TEST_F(MoveGenTest, PromotionsComeAsFourEntriesQueenFirst) {
    Load("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    const std::vector<MoveNode> moves = Generate(WHITE);
    struct Expected {
        const char* to;
        int piece;
        int score;
        int flags;
    } expected[] = {
        {"a8", QUEEN, BASE + 800, MOVE_PROMOTE | QUEEN},
        {"a8", KNIGHT, BASE + 600, MOVE_PROMOTE | KNIGHT},
        {"a8", ROOK, BASE + 550, MOVE_PROMOTE | ROOK},
        {"a8", BISHOP, BASE + 500, MOVE_PROMOTE | BISHOP},
        // Taking the rook adds its value less the pawn's code.
        {"b8", QUEEN, BASE + 800 + 549, MOVE_PROMOTE | MOVE_CAPTURE | QUEEN},
        {"b8", KNIGHT, BASE + 600 + 549, MOVE_PROMOTE | MOVE_CAPTURE | KNIGHT},
        {"b8", ROOK, BASE + 550 + 549, MOVE_PROMOTE | MOVE_CAPTURE | ROOK},
        {"b8", BISHOP, BASE + 500 + 549, MOVE_PROMOTE | MOVE_CAPTURE | BISHOP},
    };
    // Must be an ASSERT: with fewer entries the loop below would read past the end of the vector.
    ASSERT_GE(moves.size(), 8u);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(moves[i].from, Sq("a7"));
        EXPECT_EQ(moves[i].to, Sq(expected[i].to)) << i;
        EXPECT_EQ(moves[i].score, expected[i].score) << i;
        EXPECT_EQ(moves[i].flags, expected[i].flags) << i;
    }
}

TEST_F(MoveGenTest, PawnStepsOntoTheSeventhRankAreMarked) {
    Load("4k3/8/4P3/8/8/3p4/8/4K3 w - - 0 1");
    const MoveNode white = Find(Generate(WHITE), "e6", "e7");
    // The rank is seen from the mover's side: e7 for White, d2 for Black. The flag stands alone,
    // and the step earns 600, giving -19400.
    EXPECT_EQ(white.flags, MOVE_PAWN_TO_SEVENTH);
    EXPECT_EQ(white.score, BASE + 600);
    const MoveNode black = Find(Generate(BLACK), "d3", "d2");
    EXPECT_EQ(black.flags, MOVE_PAWN_TO_SEVENTH);
    EXPECT_EQ(black.score, BASE + 600);
}

TEST_F(MoveGenTest, CapturesScoreTheVictimLessTheAttackerCode) {
    // A pawn and a queen can both take the rook. Subtracting the attacker's code ranks the pawn's
    // capture first: -20000 + 550 - 1 = -19451.
    Load("4k3/8/8/2r5/1P6/8/8/2Q1K3 w - - 0 1");
    std::vector<MoveNode> moves = Generate(WHITE);
    EXPECT_EQ(Find(moves, "b4", "c5").score, BASE + 550 - PAWN);
    EXPECT_EQ(Find(moves, "c1", "c5").score, BASE + 550 - QUEEN);
    EXPECT_EQ(Find(moves, "c1", "c5").flags, MOVE_CAPTURE);
    // The same captures on the square the last move landed on: 500 more.
    gamePosition.lastTo = Sq("c5");
    // Scores are fixed when the list is made, so a new lastTo takes effect only in a new list.
    moves = Generate(WHITE);
    EXPECT_EQ(Find(moves, "b4", "c5").score, BASE + 500 + 550 - PAWN);
    EXPECT_EQ(Find(moves, "c1", "c5").score, BASE + 500 + 550 - QUEEN);
}

// The slots are worth 2000, 60, 50, 40 and 30 in order of preference, and history is added on top.
// The test gives each slot a different move so that a mixed-up bonus is visible.
TEST_F(MoveGenTest, PreferredMovesAndHistoryRaiseTheScore) {
    Load(START_FEN);
    // The search hands the generator its preferred moves before each list.
    auto generate = [](int ply) {
        SetPreferredMoves(gameSearch, ply);
        return Generate(WHITE);
    };
    gameSearch.suggestedMove = MakeMove(Sq("e2"), Sq("e4"));
    gameSearch.killerMove[1] = MakeMove(Sq("g1"), Sq("f3"));
    gameSearch.formerKiller[1] = MakeMove(Sq("b1"), Sq("c3"));
    gameSearch.plyBestMove[1] = MakeMove(Sq("d2"), Sq("d4"));
    gameSearch.lineMove[1] = MakeMove(Sq("a2"), Sq("a3"));
    gameSearch.order.history[HistoryIndex(WHITE, Sq("e2"), Sq("e4"))] = 7;
    gameSearch.order.history[HistoryIndex(BLACK, Sq("h2"), Sq("h3"))] = 9;  // Black's half: not White's move
    std::vector<MoveNode> moves = generate(1);
    // The slot bonus and the history add up: -20000 + 2000 + 7 = -17993.
    EXPECT_EQ(Find(moves, "e2", "e4").score, BASE + 2000 + 7);
    EXPECT_EQ(Find(moves, "g1", "f3").score, BASE + 60);
    EXPECT_EQ(Find(moves, "b1", "c3").score, BASE + 50);
    EXPECT_EQ(Find(moves, "d2", "d4").score, BASE + 40);
    EXPECT_EQ(Find(moves, "a2", "a3").score, BASE);
    EXPECT_EQ(Find(moves, "h2", "h3").score, BASE);

    // Without a suggestion the line move takes slot 0; only the first matching slot counts.
    gameSearch.suggestedMove = NO_MOVE;
    // Now a2a3 matches both the first slot and the killer slot. It must score 2000, not 2060.
    gameSearch.killerMove[1] = gameSearch.lineMove[1];
    moves = generate(1);
    EXPECT_EQ(Find(moves, "a2", "a3").score, BASE + 2000);
    // The former suggestion has lost its 2000 but keeps its history, which belongs to the move's
    // squares and not to a slot.
    EXPECT_EQ(Find(moves, "e2", "e4").score, BASE + 7);

    // The killer of two plies up counts from ply 3 on.
    gameSearch.killerMove[1] = MakeMove(Sq("h2"), Sq("h4"));
    gameSearch.tree.plyStart[3] = 0;
    SetPreferredMoves(gameSearch, 3);
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 3);
    // A ply's list runs from its own start up to the start of the next ply. It is copied because
    // the list for ply 2 below is written over the same nodes.
    const std::vector<MoveNode> deeper(gameSearch.tree.nodes + gameSearch.tree.plyStart[3],
                                       gameSearch.tree.nodes + gameSearch.tree.plyStart[4]);
    EXPECT_EQ(Find(deeper, "h2", "h4").score, BASE + 30);
    gameSearch.tree.plyStart[2] = 0;
    SetPreferredMoves(gameSearch, 2);
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 2);
    const std::vector<MoveNode> second(gameSearch.tree.nodes + gameSearch.tree.plyStart[2],
                                       gameSearch.tree.nodes + gameSearch.tree.plyStart[3]);
    // At ply 2 the entry for ply 1 is one ply up, the opponent's turn, so h2h4 gets nothing.
    EXPECT_EQ(Find(second, "h2", "h4").score, BASE);
}

TEST_F(MoveGenTest, EnPassantOnlyRightAfterTheDoubleStep) {
    Load("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    // The pawn is still on d7, so there is nothing to take yet.
    EXPECT_FALSE(Has(Generate(WHITE), "e5", "d6"));
    Play(BLACK, "d7", "d5");
    const MoveNode capture = Find(Generate(WHITE), "e5", "d6");
    EXPECT_EQ(capture.flags, MOVE_CAPTURE | MOVE_EN_PASSANT);
    EXPECT_EQ(capture.score, BASE);  // the square is empty: no capture term
    Play(WHITE, "e1", "e2");
    Play(BLACK, "e8", "e7");
    // Both sides have made a king move since. The pawns stand as before, but the right has lapsed.
    EXPECT_FALSE(Has(Generate(WHITE), "e5", "d6"));

    // The en passant field of the FEN is enough; no double step has to be played first.
    Load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_TRUE(Has(Generate(WHITE), "e5", "d6"));
}

// The letters in the FEN stand for unmoved kings and rooks, so leaving one out makes that piece
// count as moved even though it is on its home square. The last case repeats the first one for
// Black.
TEST_F(MoveGenTest, CastlingNeedsUnmovedPiecesEmptySquaresAndNoAttack) {
    struct Case {
        const char* fen;
        bool kingSide, queenSide;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", false, false},  // the king has moved
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},  // the h1 rook has moved
        {"r3k2r/8/8/8/8/8/8/R3K1NR w KQ - 0 1", false, true},  // g1 occupied
        {"r3k2r/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},  // b1 occupied
        {"r3k2r/8/8/8/8/8/8/R2QK2R w KQ - 0 1", true, false},  // d1 occupied
        {"4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},  // in check
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},  // f1 crossed under attack
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},  // g1 attacked
        {"3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},  // d1 attacked
        {"1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},  // b1 attacked: the king does not cross it
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, true},
    };
    for (const Case& c : cases) {
        const int side = Load(c.fen);
        const std::vector<MoveNode> moves = Generate(side);
        const char* home = side == WHITE ? "e1" : "e8";
        const char* kingTo = side == WHITE ? "g1" : "g8";
        const char* queenTo = side == WHITE ? "c1" : "c8";
        EXPECT_EQ(Find(moves, home, kingTo).from >= 0, c.kingSide) << c.fen;
        EXPECT_EQ(Find(moves, home, queenTo).from >= 0, c.queenSide) << c.fen;
        if (c.kingSide) {
            EXPECT_EQ(Find(moves, home, kingTo).flags, MOVE_CASTLE);
        }
        // Castling comes last, king side first.
        if (c.kingSide && c.queenSide) {
            // Castling follows the king's ordinary steps, which are themselves the last in the
            // list.
            EXPECT_EQ(moves[moves.size() - 2].to, Sq(kingTo)) << c.fen;
            EXPECT_EQ(moves.back().to, Sq(queenTo)) << c.fen;
        }
    }
    Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // The pieces are at home and the rights are intact, so it is this mark alone that must stop a
    // second castling.
    gamePosition.hasCastled[WHITE] = 1;
    EXPECT_FALSE(Has(Generate(WHITE), "e1", "g1"));
}

TEST_F(MoveGenTest, CaptureGeneratorGivesCapturesAndQueenPromotions) {
    Load("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // Knight, rook and bishop promotions are left out. The capture on b8 comes first here, while
    // the full generator lists the step to a8 first.
    const std::vector<MoveNode> promotions = GenerateCapturesOf(WHITE);
    ASSERT_EQ(promotions.size(), 2u);
    EXPECT_EQ(promotions[0].to, Sq("b8"));
    EXPECT_EQ(promotions[0].flags, MOVE_CAPTURE | MOVE_PROMOTE | QUEEN);
    EXPECT_EQ(promotions[1].to, Sq("a8"));
    EXPECT_EQ(promotions[1].flags, MOVE_PROMOTE | QUEEN);
    // Both get the flat 1100; taking the rook adds nothing.
    for (const MoveNode& node : promotions) EXPECT_EQ(node.score, 1100);

    // Kiwipete: every capture, king first, scored victim value less attacker code.
    Load(KIWIPETE);
    // This history belongs to the knight's capture on f7. The score expected below has no term for
    // it, so the capture generator must leave history out.
    gameSearch.order.history[HistoryIndex(WHITE, Sq("e5"), Sq("f7"))] = 50;
    const std::vector<MoveNode> captures = GenerateCapturesOf(WHITE);
    std::vector<std::string> expected;
    // The full generator serves as the reference. Both lists are sorted because one starts with
    // the king and the other ends with it.
    for (const MoveNode& node : Generate(WHITE))
        if (node.flags & MOVE_CAPTURE) expected.push_back(SquareName(node.from) + SquareName(node.to));
    std::vector<std::string> got = Texts(captures);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    for (const MoveNode& node : captures) {
        EXPECT_EQ(node.flags, MOVE_CAPTURE);
        EXPECT_EQ(node.score, pieceValue[gamePosition.squarePiece[node.to]] - gamePosition.squarePiece[node.from]);
        EXPECT_EQ(node.reply, NO_MOVE);
    }

    // No en passant and no castling.
    Load("4k3/8/8/3pP3/8/8/8/R3K2R w KQ d6 0 1");
    // The en passant capture on d6 and both castlings are possible here, and no other capture is,
    // so the list must be empty.
    EXPECT_TRUE(GenerateCapturesOf(WHITE).empty());
}

TEST_F(MoveGenTest, TheTreeIsNeverWrittenPastItsEnd) {
    Load(START_FEN);
    // Room for three nodes: h2h3, h2h4 and g2g3 are kept and the other 17 moves are dropped. The
    // end is TREE_SIZE, so a loop over the list stays inside the array.
    gameSearch.tree.plyStart[1] = TREE_SIZE - 3;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 1);
    EXPECT_EQ(gameSearch.tree.plyStart[2], TREE_SIZE);
    EXPECT_EQ(gameSearch.tree.nodes[TREE_SIZE - 3].to, Sq("h3"));
    EXPECT_EQ(gameSearch.tree.nodes[TREE_SIZE - 1].to, Sq("g3"));

    // A promotion's four entries are cut at the end as well.
    Load("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // Two of the four promotion entries fit, so the limit has to be tested for each entry and not
    // once per pawn.
    gameSearch.tree.plyStart[1] = TREE_SIZE - 2;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, 1);
    EXPECT_EQ(gameSearch.tree.plyStart[2], TREE_SIZE);
    // The list starts at the very end. The queen promotion on a8 finds no room, and the start of
    // the next ply must still be set, giving an empty list.
    gameSearch.tree.plyStart[1] = TREE_SIZE;
    GenerateCaptures(gamePosition, gameSearch.tree, WHITE, 1);
    EXPECT_EQ(gameSearch.tree.plyStart[2], TREE_SIZE);

    // Plies beyond the per-ply tables get no list and write nothing.
    gameSearch.tree.plyStart[PLY_TABLE_SIZE] = 77;
    // A list for ply p stores its end in plyStart[p + 1], so this ply would write beyond the entry
    // marked with 77. The mark must survive all three calls.
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, PLY_TABLE_SIZE);
    GenerateCaptures(gamePosition, gameSearch.tree, WHITE, PLY_TABLE_SIZE);
    AddMove(gamePosition, gameSearch.tree, gameSearch.order, PLY_TABLE_SIZE, Sq("e1"), Sq("e2"), 0, BLACK);
    EXPECT_EQ(gameSearch.tree.plyStart[PLY_TABLE_SIZE], 77);
    gameSearch.tree.plyStart[PLY_TABLE_SIZE - 1] = 0;
    GenerateAllMoves(gamePosition, gameSearch.tree, gameSearch.order, WHITE, PLY_TABLE_SIZE - 1);
    // The last usable ply stores its end in this entry: five king steps and four promotions make
    // 9.
    EXPECT_EQ(gameSearch.tree.plyStart[PLY_TABLE_SIZE], 9);
}

// These two functions append at plyStart[2], the current end of ply 1, and move it on: 5 becomes
// 8. Unlike GenerateAllMoves they do not go back to plyStart[1], so the caller must have set the
// end beforehand.
TEST_F(MoveGenTest, AddMoveAndGeneratePieceMovesAppendToThePly) {
    Load(START_FEN);
    gameSearch.tree.plyStart[1] = 0;
    gameSearch.tree.plyStart[2] = 5;
    GeneratePieceMoves(gamePosition, gameSearch.tree, gameSearch.order, 1, Sq("g1"), WHITE, BLACK);
    AddMove(gamePosition, gameSearch.tree, gameSearch.order, 1, Sq("e2"), Sq("e4"), 0, BLACK);
    ASSERT_EQ(gameSearch.tree.plyStart[2], 8);
    EXPECT_EQ(gameSearch.tree.nodes[5].to, Sq("f3"));
    EXPECT_EQ(gameSearch.tree.nodes[6].to, Sq("h3"));
    EXPECT_EQ(gameSearch.tree.nodes[7].to, Sq("e4"));
}
}  // namespace
