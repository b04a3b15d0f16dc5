#include "fen_write.h"

#include "../engine/position/board.h"
#include "game_moves.h"
#include "../engine/position/legal.h"
#include "position_keep.h"

namespace {
constexpr char WHITE_LETTERS[] = " PNBRQK";
constexpr char BLACK_LETTERS[] = " pnbrqk";

std::string Placement() {
    std::string text;
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            const int s = rank * 8 + file;
            if (gamePosition.squarePiece[s] == NO_PIECE) {
                empty++;
                continue;
            }
            if (empty) text += static_cast<char>('0' + empty);
            empty = 0;
            text += (gamePosition.squareColor[s] == WHITE ? WHITE_LETTERS : BLACK_LETTERS)[gamePosition.squarePiece[s]];
        }
        if (empty) text += static_cast<char>('0' + empty);
        if (rank > 0) text += '/';
    }
    return text;
}

// The engine castles while king and rook have never left their squares.
bool MayCastle(int side, int rookSquare) {
    const int king = kingHome[side];
    return gamePosition.hasCastled[side] == 0 && gamePosition.squarePiece[king] == KING &&
           gamePosition.squareColor[king] == side && gamePosition.squareMoveCount[king] == 0 &&
           gamePosition.squarePiece[rookSquare] == ROOK && gamePosition.squareColor[rookSquare] == side &&
           gamePosition.squareMoveCount[rookSquare] == 0;
}

std::string Castling() {
    std::string text;
    if (MayCastle(WHITE, 7)) text += 'K';
    if (MayCastle(WHITE, 0)) text += 'Q';
    if (MayCastle(BLACK, 63)) text += 'k';
    if (MayCastle(BLACK, 56)) text += 'q';
    return text.empty() ? "-" : text;
}

bool EnPassantCaptureLegal(int side) {
    if (gamePosition.enPassantSquare < 0) return false;
    KeepPosition();
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(gamePosition, side, moves);
    bool found = false;
    for (int i = 0; i < count; i++)
        if (moves[i].flags & MOVE_EN_PASSANT) found = true;
    RestorePosition();
    return found;
}
}  // namespace

std::string PositionFen(int side, int halfmoves, int fullmove) {
    std::string fen = Placement() + (side == WHITE ? " w " : " b ") + Castling() + ' ';
    if (EnPassantCaptureLegal(side)) {
        fen += static_cast<char>('a' + FileOf(gamePosition.enPassantSquare));
        fen += static_cast<char>('1' + RankOf(gamePosition.enPassantSquare));
    } else {
        fen += '-';
    }
    return fen + ' ' + std::to_string(halfmoves) + ' ' + std::to_string(fullmove);
}

std::string GameFen() {
    ReplayGame();
    return PositionFen(gameRecord.side, gameRecord.halfmoves, gameRecord.fullmove);
}

std::string StartFen() {
    KeepPosition();
    PutGameStartOnBoard();
    const std::string fen = PositionFen(gameRecord.startSide, gameRecord.startHalfmoves, gameRecord.startFullmove);
    RestorePosition();
    return fen;
}
