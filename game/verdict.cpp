/*
 * Keeps the one verdict on a game that ended off the board and words it for the turn line and for
 * PGN. GiveTimeVerdict and ClearVerdict write the shared gameVerdict, while the text functions
 * work on whatever verdict they are passed.
 */
#include "verdict.h"

#include "../engine/position/board.h"
#include "../engine/position/dead.h"
#include "game_moves.h"

GameVerdict gameVerdict{Verdict::NONE, WHITE};

void ClearVerdict() { gameVerdict = GameVerdict{Verdict::NONE, WHITE}; }

void GiveTimeVerdict(const Position& pos, int side) {
    // The material that counts is the opponent's: if White's time runs out, Black must be able to
    // mate.
    const bool winnable = HasMatingMaterial(pos, otherSide[side]);
    gameVerdict = GameVerdict{winnable ? Verdict::LOST_ON_TIME : Verdict::DRAWN_ON_TIME, side};
}

const char* VerdictText(const GameVerdict& verdict) {
    // In a draw on time the text names the side that can't mate, which is the opposite of
    // verdict.side.
    const bool black = verdict.side == BLACK;
    switch (verdict.kind) {
    case Verdict::LOST_ON_TIME:
        return black ? "Black lost on time" : "White lost on time";
    case Verdict::DRAWN_ON_TIME:
        return black ? "Time up, White cannot mate: draw" : "Time up, Black cannot mate: draw";
    case Verdict::RESIGNED:
        return black ? "Black resigned" : "White resigned";
    case Verdict::DRAW_AGREED:
        return "Draw agreed";
    case Verdict::NONE:
        break;
    }
    return nullptr;
}

const char* VerdictResult(const GameVerdict& verdict) {
    switch (verdict.kind) {
    case Verdict::LOST_ON_TIME:
    case Verdict::RESIGNED:
        // The side stored is the loser, so Black's flag or resignation gives White the win.
        return verdict.side == BLACK ? RESULT_WHITE_WINS : RESULT_BLACK_WINS;
    case Verdict::DRAWN_ON_TIME:
    case Verdict::DRAW_AGREED:
        return RESULT_DRAW;
    case Verdict::NONE:
        break;
    }
    return nullptr;
}

const char* VerdictTermination(const GameVerdict& verdict) {
    const bool onTime = verdict.kind == Verdict::LOST_ON_TIME || verdict.kind == Verdict::DRAWN_ON_TIME;
    return onTime ? "time forfeit" : nullptr;
}
