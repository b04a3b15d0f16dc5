// The engine's game: the position the GUI set, as FEN and moves, set up on
// the engine's board. A game longer than the Game List keeps its latest
// moves there, which is all the fifty-move and repetition rules look at.
#include <cctype>
#include <cstring>
#include <sstream>

#include "../engine/eval/examine.h"
#include "../engine/position/attack.h"
#include "../engine/position/fen.h"
#include "../engine/position/legal.h"
#include "../engine/position/makemove.h"
#include "../engine/position/movegen.h"
#include "../engine/search/repetition.h"
#include "../engine/search/state.h"
#include "engine.h"

int sideToMove = WHITE;
GameRecord currentGame = {START_FEN, {}};

namespace {
const char* const PROMOTION_LETTERS = "  nbrq";
// A full Game List drops this many of its oldest moves; what stays is
// still far more than the hundred plies the fifty-move rule counts.
constexpr int MOVES_DROPPED = 100;
static_assert(GAME_MOVE_LIMIT - MOVES_DROPPED > 100, "the fifty-move count must stay in the Game List");

// Whether the Game List still starts at the record's first position.
bool wholeGameListed = true;

int ReadSquare(const std::string& text, size_t at) {
    const char file = text[at];
    const char rank = text[at + 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return -1;
    return (rank - '1') * 8 + (file - 'a');
}

// The promotion piece a move text names, NO_PIECE for none, -1 for a bad letter.
int ReadPromotion(const std::string& text) {
    if (text.size() == 4) return NO_PIECE;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[4])));
    for (int piece = KNIGHT; piece <= QUEEN; piece++)
        if (PROMOTION_LETTERS[piece] == letter) return piece;
    return -1;
}

// The four fields that make the position (the move counters do not).
std::string PositionFields(const std::string& fen) {
    std::istringstream stream(fen);
    std::string text;
    std::string field;
    for (int i = 0; i < 4 && stream >> field; i++) text += field + " ";
    return text;
}

void DropOldestMoves() {
    std::memmove(gamePosition.gameList + 1, gamePosition.gameList + 1 + MOVES_DROPPED,
                 static_cast<size_t>(gamePosition.movesPlayed - MOVES_DROPPED) * sizeof(GameEntry));
    gamePosition.movesPlayed -= MOVES_DROPPED;
    gamePosition.fiftyMoveBase =
        gamePosition.fiftyMoveBase > MOVES_DROPPED ? gamePosition.fiftyMoveBase - MOVES_DROPPED : 1;
    wholeGameListed = false;
}

bool PlayCoordinateMove(const std::string& text, std::string& error) {
    MoveNode node;
    if (!ReadLegalMove(text, node, error)) return false;
    if (gamePosition.movesPlayed >= GAME_MOVE_LIMIT) DropOldestMoves();
    UndoValues undo;
    int increment;
    ApplyMove(gamePosition, sideToMove, node, undo, increment);
    RestartDrawCountsAfter(gamePosition, node.to, node.flags);
    GameEntry& entry = gamePosition.gameList[gamePosition.movesPlayed];
    entry.score = entry.depth = entry.time = entry.nodes = 0;
    sideToMove = otherSide[sideToMove];
    return true;
}
}  // namespace

bool ReadLegalMove(const std::string& text, MoveNode& found, std::string& error) {
    const int from = text.size() == 4 || text.size() == 5 ? ReadSquare(text, 0) : -1;
    const int to = from >= 0 ? ReadSquare(text, 2) : -1;
    const int promotion = to >= 0 ? ReadPromotion(text) : -1;
    if (promotion < 0) {
        error = "malformed move " + text;
        return false;
    }
    if (!FindLegalMove({from, to, promotion}, found)) {
        error = "illegal move " + text;
        return false;
    }
    return true;
}

bool FindLegalMove(const MoveInput& input, MoveNode& found) {
    return FindLegalMove(gamePosition, sideToMove, input, found);
}

bool FindLegalMove(Position& pos, int side, const MoveInput& input, MoveNode& found) {
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    for (int i = 0; i < count; i++) {
        if (!Names(input, moves[i])) continue;
        found = moves[i];
        return true;
    }
    return false;
}

std::string CoordinateMove(int from, int to, int flags) {
    std::string text;
    for (int square : {from, to}) {
        text += static_cast<char>('a' + FileOf(square));
        text += static_cast<char>('1' + RankOf(square));
    }
    if (flags & MOVE_PROMOTE) text += PROMOTION_LETTERS[flags & PROMOTION_PIECE_MASK];
    return text;
}

int SetEnginePosition(const char* fen, std::string& error) {
    const int side = SetPositionFromFen(gamePosition, fen, error);
    if (side >= 0) ResetEvaluationState(gameSearch.eval);
    return side;
}

int SetUpGame(const GameRecord& record, std::string& error) {
    const int side = SetEnginePosition(record.fen.c_str(), error);
    if (side < 0) {
        error = "bad fen " + record.fen + ": " + error;
        return 0;
    }
    sideToMove = side;
    wholeGameListed = true;
    for (const std::string& move : record.moves)
        if (!PlayCoordinateMove(move, error)) return 0;
    return 1;
}

bool GameFromInitialPosition() {
    return wholeGameListed && PositionFields(currentGame.fen) == PositionFields(START_FEN);
}

void RestoreGame() {
    std::string error;
    SetUpGame(currentGame, error);
}
