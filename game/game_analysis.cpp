/*
 * Judges the moves of a game from its scores and keeps one analysis for later look-ups.
 * KeepGameAnalysis stores it with the game's start and moves, and MatchGameAnalysis returns the
 * part the current game still shares with it. Both read gameRecord, so the game must have been
 * replayed first.
 */
#include "game_analysis.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fen_write.h"
#include "game_moves.h"

namespace {
struct Kept {
    bool valid = false;
    // The game analysed is known by its start and its moves.
    std::string startFen;
    std::vector<std::string> san;
    int firstSide = WHITE;
    GameAnalysis analysis;
};
Kept kept;

// Even indexes are firstSide's moves: when Black moves first, judgements 0, 2 and 4 are Black's.
int Count(const std::vector<MoveJudgement>& judgements, MoveJudgement kind, int side, int firstSide) {
    int count = 0;
    for (size_t i = 0; i < judgements.size(); i++)
        if (judgements[i] == kind && (i % 2 == 0 ? firstSide : otherSide[firstSide]) == side) count++;
    return count;
}
}  // namespace

GameAnalysis JudgedAnalysis(std::vector<int> whiteScores, std::vector<std::string> best, int firstSide) {
    GameAnalysis analysis;
    analysis.whiteScores = std::move(whiteScores);
    analysis.best = std::move(best);
    // Without scores this would be -1, which the cast to size_t below would turn into a huge
    // length.
    const int plies = std::max(0, analysis.Positions() - 1);
    analysis.judgements.assign(static_cast<size_t>(plies), MoveJudgement::GOOD);
    JudgeGame(analysis.whiteScores.data(), plies, firstSide, analysis.judgements.data(), analysis.summary);
    return analysis;
}

void SummariseAnalysis(GameAnalysis& analysis, int firstSide) {
    // The losses as the scores give them; the counts as the judgements stand.
    std::vector<MoveJudgement> scratch(analysis.judgements.size());
    // JudgeGame writes its judgements to scratch, so those in analysis stay as they stand; the
    // counts it leaves in the summary are replaced below.
    JudgeGame(analysis.whiteScores.data(), static_cast<int>(scratch.size()), firstSide, scratch.data(),
              analysis.summary);
    for (int side = WHITE; side <= BLACK; side++) {
        SideSummary& summary = analysis.summary[side];
        summary.inaccuracies = Count(analysis.judgements, MoveJudgement::INACCURACY, side, firstSide);
        summary.mistakes = Count(analysis.judgements, MoveJudgement::MISTAKE, side, firstSide);
        summary.blunders = Count(analysis.judgements, MoveJudgement::BLUNDER, side, firstSide);
    }
}

void KeepGameAnalysis(Position& pos, GameAnalysis analysis) {
    kept.valid = true;
    kept.startFen = StartFen(pos);
    kept.san.assign(gameRecord.san, gameRecord.san + gameRecord.moves);
    kept.firstSide = gameRecord.startSide;
    kept.analysis = std::move(analysis);
}

void ForgetGameAnalysis() { kept = Kept{}; }

GameAnalysis MatchGameAnalysis(Position& pos) {
    // An analysis without positions must stop here, since the copies below take at least one
    // score.
    if (!kept.valid || kept.analysis.Positions() == 0 || StartFen(pos) != kept.startFen) return GameAnalysis{};
    int plies = 0;
    const int common =
        std::min(gameRecord.moves, std::min(static_cast<int>(kept.san.size()), kept.analysis.Positions() - 1));
    while (plies < common && std::strcmp(gameRecord.san[plies], kept.san[plies].c_str()) == 0) plies++;
    GameAnalysis match;
    const GameAnalysis& all = kept.analysis;
    // A game of 30 shared plies gets 31 scores, 31 best moves and 30 judgements, so best needs an
    // entry for each position, empty or not. The kept analysis itself is not cut, which lets a
    // Redo find its results again.
    match.whiteScores.assign(all.whiteScores.begin(), all.whiteScores.begin() + plies + 1);
    match.best.assign(all.best.begin(), all.best.begin() + plies + 1);
    match.judgements.assign(all.judgements.begin(), all.judgements.begin() + plies);
    match.fromNotes = all.fromNotes;
    SummariseAnalysis(match, kept.firstSide);
    return match;
}
