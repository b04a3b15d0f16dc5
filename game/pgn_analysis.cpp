/*
 * Turns a game's analysis into PGN notes and reads it back from them: scores as eval comments,
 * judgements as NAGs, better moves as variations. Position i is the one after i plies, so the move
 * leading to it has its judgement and better move at index i - 1 but its notes at index i. Scores
 * are kept from White's point of view throughout. Reading back relies on gameRecord, which must
 * already hold the replayed game.
 */
#include "pgn_analysis.h"

#include <cstdio>
#include <cstdlib>

#include "ending.h"
#include "game_moves.h"
#include "record_position.h"
#include "san.h"

namespace {
constexpr const char* EVAL_COMMAND = "[%eval ";
constexpr int CENTIPAWNS = 100;
// A score read beyond this many centipawns is taken as this: it must not pass for a mate.
constexpr int LARGEST_PAWN_SCORE = SCORE_MATE_BOUND - 1;
// The move assessments among the NAGs: $1 good move up to $6 dubious move.
constexpr int FIRST_MOVE_NAG = 1;
constexpr int LAST_MOVE_NAG = 6;

// The side to move after that many plies: with Black moving first, three plies leave White to
// move.
int SideAfter(int firstSide, int plies) { return plies % 2 == 0 ? firstSide : otherSide[firstSide]; }

// Notes that are not NAGs, and a "$" without a number, give 0, which is neither a move assessment
// nor a judgement.
int NagNumber(const std::string& note) { return note.size() > 1 && note[0] == '$' ? std::atoi(note.c_str() + 1) : 0; }

bool IsMoveNag(const std::string& note) {
    const int nag = NagNumber(note);
    return nag >= FIRST_MOVE_NAG && nag <= LAST_MOVE_NAG;
}

// Searches JudgementNag's own answers, so writing and reading share one table. $1, $3, $5 and 0
// come out as GOOD.
MoveJudgement JudgementOfNag(int nag) {
    for (MoveJudgement judgement : {MoveJudgement::INACCURACY, MoveJudgement::MISTAKE, MoveJudgement::BLUNDER})
        if (JudgementNag(judgement) == nag) return judgement;
    return MoveJudgement::GOOD;
}

// A "{...}" comment without its eval commands; "" when nothing else is left.
std::string WithoutEval(const std::string& note) {
    if (note.empty() || note[0] != '{') return note;
    // The last character is taken to be the closing brace and dropped with the opening one.
    std::string text = note.substr(1, note.size() - 2);
    // Each pass removes one command and one space after it, so "{[%eval 0.25] Good}" becomes
    // "{Good}". A command with no "]" takes the rest of the comment with it.
    for (size_t at; (at = text.find(EVAL_COMMAND)) != std::string::npos;) {
        const size_t close = text.find(']', at);
        size_t end = close == std::string::npos ? text.size() : close + 1;
        if (end < text.size() && text[end] == ' ') end++;
        text.erase(at, end - at);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "" : "{" + text + "}";
}

// "12. Nf3" for White, "12... Nf6" for Black.
std::string NumberedMove(int fullmove, int mover, const std::string& san) {
    return std::to_string(fullmove) + (mover == WHITE ? ". " : "... ") + san;
}

// The legal move a variation's first move names in the position before ply, in SAN; "" when it names none.
std::string BestFromVariation(Position& pos, int ply, int mover, const std::string& text) {
    if (text.empty()) return "";
    Position before;
    if (!PositionAfterPly(pos, ply, before)) return "";
    MoveNode move;
    std::string error;
    // Reading the move and writing it again checks it against the position and replaces the file's
    // spelling with WriteSan's.
    if (!ReadSan(before, mover, text.c_str(), move, error)) return "";
    char san[SAN_SIZE];
    WriteSan(before, mover, move, san);
    return san;
}
}  // namespace

std::string EvalCommand(int whiteScore) {
    char text[32];
    if (IsMateScore(whiteScore)) {
        // Plies become moves rounded up: White mating in 3 plies is "#2", Black mating in 4 plies
        // is "#-2".
        const int plies = SCORE_MATE - std::abs(whiteScore);
        // A mate already on the board has no distance to write; AnalysisFromNotes recovers that
        // score from the final position.
        if (plies == 0) return "";
        std::snprintf(text, sizeof text, "%s#%s%d]", EVAL_COMMAND, whiteScore < 0 ? "-" : "", (plies + 1) / 2);
    } else {
        const int magnitude = std::abs(whiteScore);
        // The sign is written apart from the number because -30 / 100 is 0 and would lose it; -30
        // must come out as "-0.30".
        std::snprintf(text, sizeof text, "%s%s%d.%02d]", EVAL_COMMAND, whiteScore < 0 ? "-" : "",
                      magnitude / CENTIPAWNS, magnitude % CENTIPAWNS);
    }
    return text;
}

// The side to move matters only for mates, whose distance in plies depends on it. Use whiteScore
// only when the result is true: it may have been set before the closing character is checked.
bool ReadEvalCommand(const std::string& note, int sideToMove, int& whiteScore) {
    if (note.empty() || note[0] != '{') return false;
    const size_t at = note.find(EVAL_COMMAND);
    if (at == std::string::npos) return false;
    const char* value = note.c_str() + at + std::string(EVAL_COMMAND).size();
    char* end = nullptr;
    if (*value == '#') {
        const long moves = std::strtol(value + 1, &end, 10);
        // Zero is refused because it names no mating side. A number too long for strtol comes back
        // as the limit of long and fails the range test.
        if (end == value + 1 || moves == 0 || moves > MAX_PLY || moves < -MAX_PLY) return false;
        const int mover = moves > 0 ? WHITE : BLACK;
        const int count = static_cast<int>(std::labs(moves));
        // The mating side to move mates on its count-th move, else the other moves first.
        const int plies = mover == sideToMove ? 2 * count - 1 : 2 * count;
        whiteScore = mover == WHITE ? MateAt(plies) : -MateAt(plies);
    } else {
        const double pawns = std::strtod(value, &end);
        // A NaN, which strtod accepts as text, is the one value unequal to itself.
        if (end == value || !(pawns == pawns)) return false;
        double centipawns = pawns * CENTIPAWNS;
        // The limits are applied while the value is still a double, since converting an infinity
        // or a huge number to int is undefined.
        if (centipawns > LARGEST_PAWN_SCORE) centipawns = LARGEST_PAWN_SCORE;
        if (centipawns < -LARGEST_PAWN_SCORE) centipawns = -LARGEST_PAWN_SCORE;
        // The cast cuts off the fraction, so half a centipawn is added away from zero first; 0.29
        // * 100 falls just short of 29 and would otherwise become 28.
        whiteScore = static_cast<int>(centipawns < 0 ? centipawns - 0.5 : centipawns + 0.5);
    }
    return *end == ']' || *end == ' ';
}

// Builds the notes in the order judgement NAG, notes read, eval, better move. Position 0 is the
// start, with no move behind it, so it gets neither a judgement nor a better move.
PgnNotes AnnotatedNotes(const PgnNotes& read, const GameAnalysis& analysis, int position, int mover, int fullmove) {
    // Positions beyond those the analysis covers keep the eval they were read with.
    const bool scored = position < analysis.Positions();
    const MoveJudgement judgement = position > 0 && position - 1 < static_cast<int>(analysis.judgements.size())
                                        ? analysis.judgements[position - 1]
                                        : MoveJudgement::GOOD;
    PgnNotes notes;
    if (analysis.fromNotes) {
        // Notes that carry the analysis stand as read.
        notes = read;
    } else {
        bool moveNagRead = false;
        for (const std::string& note : read) moveNagRead = moveNagRead || IsMoveNag(note);
        // An assessment already among the notes takes precedence, so a move does not get two.
        if (!moveNagRead && JudgementNag(judgement) != 0)
            notes.push_back("$" + std::to_string(JudgementNag(judgement)));
        for (const std::string& note : read) {
            const std::string kept = scored ? WithoutEval(note) : note;
            if (!kept.empty()) notes.push_back(kept);
        }
        const std::string eval = scored ? EvalCommand(analysis.whiteScores[position]) : "";
        if (!eval.empty()) notes.push_back("{" + eval + "}");
    }
    const std::string better = position > 0 && scored ? analysis.best[position - 1] : std::string();
    // The better move stands in place of the one played, so it takes that move's number and side.
    // It is added to notes kept as read, too.
    if (judgement != MoveJudgement::GOOD && !better.empty())
        notes.push_back("(" + NumberedMove(fullmove, mover, better) + ")");
    return notes;
}

// Rebuilds an analysis from the notes; without a single readable eval it returns false and leaves
// analysis untouched.
bool AnalysisFromNotes(Position& pos, const std::vector<PgnNotes>& notes,
                       const std::vector<std::string>& variationMoves, GameAnalysis& analysis) {
    const GameRecord& record = gameRecord;
    const int positions = record.moves + 1;
    std::vector<int> scores(static_cast<size_t>(positions));
    std::vector<bool> read(static_cast<size_t>(positions), false);
    bool any = false;
    for (int i = 0; i < positions && i < static_cast<int>(notes.size()); i++)
        for (const std::string& note : notes[i])
            if (!read[i] && ReadEvalCommand(note, SideAfter(record.startSide, i), scores[i])) read[i] = any = true;
    if (!any) return false;
    // A game that ends mated on the board needs no score for its end.
    if (!read[positions - 1] && EndingOf(pos, record.side) == GameEnding::CHECKMATE) {
        // The side to move is the one mated, so White to move means the lowest score.
        scores[positions - 1] = record.side == WHITE ? -SCORE_MATE : SCORE_MATE;
        read[positions - 1] = true;
    }
    // At least one score was read, so this search ends inside the vector.
    int first = 0;
    while (!read[first]) first++;
    // A gap repeats the score before it, and the positions ahead of the first score take that one.
    // With scores at 2 and 4 only, positions 0, 1 and 3 take the score of 2, and position 5 that
    // of 4.
    for (int i = 0; i < positions; i++)
        if (!read[i]) scores[i] = i == 0 ? scores[first] : scores[i - 1];
    analysis = GameAnalysis{};
    analysis.fromNotes = true;
    analysis.whiteScores = scores;
    // One entry per position here but one per move in judgements; the last entry of best stays
    // empty.
    analysis.best.assign(static_cast<size_t>(positions), "");
    analysis.judgements.assign(static_cast<size_t>(record.moves), MoveJudgement::GOOD);
    // Judgements come from the NAGs, not from the scores: the first $6, $2 or $4 among a move's
    // notes decides, and a move without one stays GOOD.
    for (int ply = 0; ply < record.moves; ply++) {
        const int mover = SideAfter(record.startSide, ply);
        if (ply + 1 < static_cast<int>(notes.size()))
            for (const std::string& note : notes[ply + 1])
                if (analysis.judgements[ply] == MoveJudgement::GOOD)
                    analysis.judgements[ply] = JudgementOfNag(NagNumber(note));
        // The variation is stored with the move it replaces, at ply + 1, but its own move is
        // played from the position before, at ply.
        if (ply + 1 < static_cast<int>(variationMoves.size()))
            analysis.best[ply] = BestFromVariation(pos, ply, mover, variationMoves[ply + 1]);
    }
    // The summary comes last, once scores and judgements are filled in.
    SummariseAnalysis(analysis, record.startSide);
    return true;
}
