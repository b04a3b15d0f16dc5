// A game's analysis: kept with the game while its moves are the ones
// analysed, written into its PGN as lichess writes it and read back from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/newgame.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "game/pgn_analysis.h"
#include "game/pgn_read.h"
#include "game/pgn_write.h"
#include "game/undo.h"
#include "game_support.h"

namespace {
constexpr const char* DATE = "2026.12.24";
constexpr int GOOD = static_cast<int>(MoveJudgement::GOOD);

// Scholar's mate with 3... Nf6 as the blunder: the scores of its eight
// positions from White's side, and the engine's best move in each.
constexpr const char* SCHOLARS_MATE = "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0";
const std::vector<int> scholarsScores = {20, 30, 25, 10, 15, 20, MateAt(1), SCORE_MATE};
const std::vector<std::string> scholarsBest = {"e4", "e5", "Nf3", "Nc6", "Nf3", "g6", "Qxf7#", ""};
// The movetext the analysis gives it, its lines joined.
constexpr const char* SCHOLARS_ANNOTATED =
    "{[%eval 0.20]} 1. e4 {[%eval 0.30]} 1... e5 {[%eval 0.25]} 2. Qh5 {[%eval 0.10]} 2... Nc6 {[%eval 0.15]} "
    "3. Bc4 {[%eval 0.20]} 3... Nf6 $4 {[%eval #1]} (3... g6) 4. Qxf7# 1-0";

// The game of the issue: 5. Nxf7 is the blunder.
constexpr const char* BLUNDER_GAME =
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 6. Rf1 Qxe4+ 7. Be2 Nf3# 0-1";
const std::vector<int> blunderScores = {20,   30,   30,   25,   30,   30,         90,         -130,
                                        -130, -600, -560, -580, -590, -MateAt(1), -SCORE_MATE};

class GameAnalysisTest : public GameTest {
  protected:
    void Load(const char* pgn) {
        std::string error;
        ASSERT_GE(LoadPgnGame(gamePosition, pgn, error), 0) << error;
    }
    static GameAnalysis Match() {
        ReplayGame(gamePosition);
        return MatchGameAnalysis(gamePosition);
    }
    void KeepScholarsAnalysis() {
        Load(SCHOLARS_MATE);
        KeepGameAnalysis(gamePosition, JudgedAnalysis(scholarsScores, scholarsBest, WHITE));
    }
    // The movetext of the game written, its lines joined.
    static std::string Movetext() {
        std::string pgn = GamePgn(gamePosition, DATE);
        pgn = pgn.substr(pgn.find("\n\n") + 2);
        for (char& c : pgn)
            if (c == '\n') c = ' ';
        while (!pgn.empty() && pgn.back() == ' ') pgn.pop_back();
        return pgn;
    }
};

std::vector<int> Judgements(const GameAnalysis& analysis) {
    std::vector<int> kinds;
    for (MoveJudgement j : analysis.judgements) kinds.push_back(static_cast<int>(j));
    return kinds;
}

TEST_F(GameAnalysisTest, TheResultsHoldForTheMovesAnalysedOnly) {
    KeepScholarsAnalysis();
    EXPECT_EQ(Match().Positions(), 8);
    // A take-back drops the results of the plies taken back, the blunder's among them.
    TakeBackMove(gamePosition, nullptr);
    TakeBackMove(gamePosition, nullptr);
    GameAnalysis match = Match();
    EXPECT_EQ(match.Positions(), 6);
    EXPECT_EQ(Judgements(match), std::vector<int>(5, GOOD));
    EXPECT_EQ(match.summary[BLACK].blunders, 0);
    // Another move there is not the move analysed; the same move again is.
    PlayMoves({"g6"});
    EXPECT_EQ(Match().Positions(), 6);
    TakeBackMove(gamePosition, nullptr);
    PlayMoves({"Nf6"});
    match = Match();
    EXPECT_EQ(match.Positions(), 7);
    EXPECT_EQ(match.judgements[5], MoveJudgement::BLUNDER);
    // A new game keeps nothing of it, though it starts where the game did.
    StartNewGame(nullptr);
    ForgetGameAnalysis();
    EXPECT_EQ(Match().Positions(), 0);
}

TEST_F(GameAnalysisTest, TheIssuesBlunderIsJudgedFromItsScores) {
    const GameAnalysis analysis = JudgedAnalysis(blunderScores, std::vector<std::string>(15), WHITE);
    ASSERT_EQ(analysis.judgements.size(), 14u);
    // Ply 9 is 5. Nxf7; 4. Nxe5 walks into Qg5 and 3... Nd4 gives a pawn's worth.
    EXPECT_EQ(analysis.judgements[8], MoveJudgement::BLUNDER);
    EXPECT_EQ(analysis.judgements[6], MoveJudgement::BLUNDER);
    EXPECT_EQ(analysis.judgements[5], MoveJudgement::INACCURACY);
    for (int ply : {0, 1, 2, 3, 4, 7, 9, 10, 11, 13}) EXPECT_EQ(analysis.judgements[ply], MoveJudgement::GOOD) << ply;
    EXPECT_EQ(analysis.summary[WHITE].blunders, 2);
    EXPECT_EQ(analysis.summary[BLACK].inaccuracies, 1);
    EXPECT_EQ(analysis.summary[BLACK].blunders, 0);
    EXPECT_EQ(analysis.summary[WHITE].moves, 7);
}

TEST_F(GameAnalysisTest, ScoresAreWrittenAsLichessWritesThemAndReadBack) {
    struct Case {
        int whiteScore;
        int sideToMove;
        const char* written;
    };
    const Case cases[] = {
        {35, WHITE, "[%eval 0.35]"},        {-120, BLACK, "[%eval -1.20]"},   {0, WHITE, "[%eval 0.00]"},
        {-5, WHITE, "[%eval -0.05]"},       {1234, BLACK, "[%eval 12.34]"},   {MateAt(1), WHITE, "[%eval #1]"},
        {MateAt(2), BLACK, "[%eval #1]"},   {MateAt(5), WHITE, "[%eval #3]"}, {-MateAt(1), BLACK, "[%eval #-1]"},
        {-MateAt(6), WHITE, "[%eval #-3]"}, {SCORE_MATE, BLACK, ""},          {-SCORE_MATE, WHITE, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvalCommand(c.whiteScore), c.written) << c.whiteScore;
        int read = 0;
        if (*c.written) {
            ASSERT_TRUE(ReadEvalCommand(std::string("{") + c.written + "}", c.sideToMove, read)) << c.written;
            EXPECT_EQ(read, c.whiteScore) << c.written;
        }
    }
    // Beside other commands, and what does not read.
    int read = 0;
    EXPECT_TRUE(ReadEvalCommand("{[%clk 0:05:00] [%eval -0.4]}", WHITE, read));
    EXPECT_EQ(read, -40);
    for (const char* bad : {"{[%eval]}", "{[%eval x]}", "{[%eval #]}", "{[%eval #0]}", "{[%eval 1.5x]}", "$4", "{}"})
        EXPECT_FALSE(ReadEvalCommand(bad, WHITE, read)) << bad;
}

TEST_F(GameAnalysisTest, TheAnnotatedPgnCarriesScoresNagsAndTheBetterMove) {
    KeepScholarsAnalysis();
    EXPECT_EQ(Movetext(), SCHOLARS_ANNOTATED);
}

TEST_F(GameAnalysisTest, AnAnnotatedPgnReadBackGivesTheSameAnalysis) {
    KeepScholarsAnalysis();
    const std::string pgn = GamePgn(gamePosition, DATE);
    const GameAnalysis written = Match();
    StartNewGame(nullptr);
    ForgetGameAnalysis();
    ForgetReadGame();
    Load(pgn.c_str());
    const GameAnalysis read = Match();
    EXPECT_EQ(read.whiteScores, written.whiteScores);
    EXPECT_EQ(Judgements(read), Judgements(written));
    // The better moves of the marked moves, which are the ones written.
    EXPECT_EQ(read.best[5], "g6");
    EXPECT_EQ(read.summary[BLACK].blunders, 1);
    EXPECT_EQ(GamePgn(gamePosition, DATE), pgn);
}

TEST_F(GameAnalysisTest, NotesReadMergeWithTheAnalysis) {
    // A NAG read stays and takes the place of the analysis's; an old eval gives way to the new one.
    Load("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6? {[%eval 0.3] Loses} 4. Qxf7# 1-0");
    KeepGameAnalysis(gamePosition, JudgedAnalysis(scholarsScores, scholarsBest, WHITE));
    const std::string movetext = Movetext();
    EXPECT_NE(movetext.find("3... Nf6 $2 {Loses} {[%eval #1]} (3... g6)"), std::string::npos) << movetext;
    EXPECT_EQ(movetext.find("$4"), std::string::npos) << movetext;
    EXPECT_EQ(movetext.find("0.3]"), std::string::npos) << movetext;
}
}  // namespace
