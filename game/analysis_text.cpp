/*
 * Turns search results into text: a score, a speed and a line of moves. The first two are plain
 * formatting. The line is played out on the caller's position, because legality and SAN depend on
 * the board before each move, and is then taken back from the last move to the first.
 */
#include "analysis_text.h"

#include <cstdio>
#include <cstdlib>

#include "../engine/position/legal.h"
#include "../engine/position/makemove.h"
#include "../engine/search/line.h"
#include "san.h"

namespace {
constexpr int CENTIPAWNS = 100;
constexpr int64_t THOUSAND = 1000;
constexpr int64_t MILLION = 1000000;
}  // namespace

std::string AnalysisScoreText(int score, int side) {
    const int white = side == WHITE ? score : -score;
    char text[16];
    if (IsMateScore(white)) {
        // The plies to the mate, the mating side's move the last.
        const int plies = SCORE_MATE - std::abs(white);
        // Rounds plies up to moves: 5 plies give 3, and 4 plies, where the side to move is the one
        // mated, give 2.
        std::snprintf(text, sizeof text, "#%s%d", white < 0 ? "-" : "", (plies + 1) / 2);
    } else {
        const int magnitude = std::abs(white);
        // The sign is written apart from the number, since -40 / 100 is 0 and would lose its
        // minus.
        std::snprintf(text, sizeof text, "%s%d.%02d",
                      white > 0   ? "+"
                      : white < 0 ? "-"
                                  : "",
                      magnitude / CENTIPAWNS, magnitude % CENTIPAWNS);
    }
    return text;
}

std::string NodeRateText(int64_t nodesPerSecond) {
    char text[32];
    if (nodesPerSecond >= MILLION)
        std::snprintf(text, sizeof text, "%.1f M nodes/s", static_cast<double>(nodesPerSecond) / MILLION);
    else if (nodesPerSecond >= THOUSAND)
        std::snprintf(text, sizeof text, "%lld k nodes/s", static_cast<long long>(nodesPerSecond / THOUSAND));
    else
        std::snprintf(text, sizeof text, "%lld nodes/s", static_cast<long long>(nodesPerSecond));
    return text;
}

std::string AnalysisLineText(Position& pos, int side, int fullmove, const Move* moves, int count) {
    MoveNode played[PLY_TABLE_SIZE];
    UndoValues undo[PLY_TABLE_SIZE];
    std::string text;
    int mover = side;
    int number = fullmove;
    int ply = 0;
    while (ply < count && ply < PLY_TABLE_SIZE) {
        MoveNode legal[MAX_LEGAL_MOVES];
        // Looking the code up among the legal moves gives the full MoveNode that WriteSan and
        // ApplyMove take; a negative index ends the line.
        const int chosen = FindLineMove(legal, LegalMoves(pos, mover, legal), moves[ply]);
        if (chosen < 0) break;
        char san[SAN_SIZE];
        WriteSan(pos, mover, legal[chosen], san);
        if (!text.empty()) text += ' ';
        if (mover == WHITE)
            text += std::to_string(number) + ". ";
        else if (ply == 0)
            text += std::to_string(number) + "... ";
        text += san;
        int increment;
        ApplyMove(pos, mover, legal[chosen], undo[ply], increment);
        played[ply++] = legal[chosen];
        if (mover == BLACK) number++;
        mover = otherSide[mover];
    }
    // After the loop mover is the side due to move next, so it is flipped before each take-back.
    // This also runs after an early break, for the plies played until then.
    while (ply > 0) {
        mover = otherSide[mover];
        ply--;
        RetractMove(pos, mover, played[ply], undo[ply]);
    }
    return text;
}
