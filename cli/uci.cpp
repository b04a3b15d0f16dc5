#include <cctype>

#include "../engine/eval/examine.h"
#include "../engine/position/attack.h"
#include "../engine/position/fen.h"
#include "../engine/position/makemove.h"
#include "../engine/position/movegen.h"
#include "../engine/position/options.h"
#include "../engine/search/book.h"
#include "../engine/search/repetition.h"
#include "commands.h"

int sideToMove = WHITE;

namespace {
const char* const PROMOTION_LETTERS = "  nbrq";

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
}  // namespace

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
    const int side = SetPositionFromFen(fen, error);
    if (side >= 0) ResetEvaluationState();
    return side;
}

int PlayCoordinateMove(const std::string& text, std::string& error) {
    const int from = text.size() == 4 || text.size() == 5 ? ReadSquare(text, 0) : -1;
    const int to = from >= 0 ? ReadSquare(text, 2) : -1;
    const int promotion = to >= 0 ? ReadPromotion(text) : -1;
    if (promotion < 0) {
        error = "malformed move " + text;
        return 0;
    }
    if (movesPlayed >= GAME_MOVE_LIMIT) {
        error = "the game has reached its limit of " + std::to_string(GAME_MOVE_LIMIT) + " moves";
        return 0;
    }
    plyStart[1] = 0;
    GenerateAllMoves(sideToMove, 1);
    for (int i = plyStart[1]; i < plyStart[2]; i++) {
        const MoveNode node = tree[i];
        const int promotes = node.flags & MOVE_PROMOTE ? node.flags & PROMOTION_PIECE_MASK : NO_PIECE;
        if (node.from != from || node.to != to || promotes != promotion) continue;
        const int opponent = otherSide[sideToMove];
        UndoValues undo;
        int increment;
        ApplyMove(sideToMove, node, undo, increment);
        if (IsSquareAttacked(pieceSquares[sideToMove][0], opponent)) {
            RetractMove(sideToMove, node, undo);
            break;
        }
        // A pawn move, capture or castling cannot be repeated past.
        if (squarePiece[to] == PAWN || (node.flags & (MOVE_PROMOTE | MOVE_CAPTURE | MOVE_CASTLE))) {
            fiftyMoveBase = movesPlayed;
            ClearRepetitionCounts();
        }
        GameEntry& entry = gameList[movesPlayed];
        entry.score = entry.depth = entry.time = entry.nodes = 0;
        sideToMove = opponent;
        return 1;
    }
    error = "illegal move " + text;
    return 0;
}

void UciCommand(const Words&) {
    SendLine("id name Chess");
    SendLine("id author The Chess developers");
    SendSearchOptions();
    SendStrengthOptions();
    SendLine("uciok");
}

void IsReadyCommand(const Words&) { SendLine("readyok"); }

void NewGameCommand(const Words&) {
    // The engine's settings outlive a game; only the game starts afresh.
    const PlayOptions kept = options;
    StartNewGame(nullptr);
    options = kept;
    options.gameOver = 0;
    if (bookArea) FreeOpeningBook();
    LoadOpeningBook(nullptr);
    sideToMove = WHITE;
}

void PositionCommand(const Words& words) {
    size_t next = 2;
    std::string fen;
    if (words.size() >= 2 && words[1] == "startpos") {
        fen = START_FEN;
    } else if (words.size() >= 2 && words[1] == "fen") {
        for (; next < words.size() && words[next] != "moves"; next++) fen += words[next] + " ";
    } else {
        SendInfo("position needs startpos or fen <fen>");
        return;
    }
    if (next < words.size() && words[next] != "moves") {
        SendInfo("position expects moves after the position, not " + words[next]);
        return;
    }
    std::string error;
    const int side = SetEnginePosition(fen.c_str(), error);
    if (side < 0) {
        SendInfo("bad fen: " + error);
        return;
    }
    sideToMove = side;
    for (next++; next < words.size(); next++)
        if (!PlayCoordinateMove(words[next], error)) {
            SendInfo(error + "; the position stays after the moves before it");
            return;
        }
}

void QuitCommand(const Words&) { quitRequested = 1; }
