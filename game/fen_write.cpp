/*
 * Writes a position as FEN text. PositionFen joins the fields from the board and the counters it
 * is given; GameFen and StartFen call it with those of gameRecord. GameFen replays the game first,
 * while StartFen relies on a replay already made and puts the start position on the board for a
 * moment.
 */
#include "fen_write.h"

#include "../engine/position/board.h"
#include "game_moves.h"
#include "../engine/position/legal.h"
#include "position_keep.h"

namespace {
// Indexed by the piece code itself, so the letters must stand in the order of the codes.
constexpr char WHITE_LETTERS[] = " PNBRQK";
constexpr char BLACK_LETTERS[] = " pnbrqk";

std::string Placement(const Position& pos) {
    std::string text;
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            const int s = rank * 8 + file;
            if (pos.squarePiece[s] == NO_PIECE) {
                empty++;
                continue;
            }
            // A run of empty squares is written before the piece that ends it, or at the rank's
            // end: a lone white king on the e-file gives "4K3".
            if (empty) text += static_cast<char>('0' + empty);
            empty = 0;
            text += (pos.squareColor[s] == WHITE ? WHITE_LETTERS : BLACK_LETTERS)[pos.squarePiece[s]];
        }
        if (empty) text += static_cast<char>('0' + empty);
        if (rank > 0) text += '/';
    }
    return text;
}

// The engine castles while king and rook have never left their squares.
bool MayCastle(const Position& pos, int side, int rookSquare) {
    const int king = kingHome[side];
    return pos.hasCastled[side] == 0 && pos.squarePiece[king] == KING && pos.squareColor[king] == side &&
           pos.squareMoveCount[king] == 0 && pos.squarePiece[rookSquare] == ROOK &&
           pos.squareColor[rookSquare] == side && pos.squareMoveCount[rookSquare] == 0;
}

std::string Castling(const Position& pos) {
    std::string text;
    // Squares count from a1 = 0 along the ranks, so the rooks' corners are h1 = 7, a1 = 0, h8 = 63
    // and a8 = 56.
    if (MayCastle(pos, WHITE, 7)) text += 'K';
    if (MayCastle(pos, WHITE, 0)) text += 'Q';
    if (MayCastle(pos, BLACK, 63)) text += 'k';
    if (MayCastle(pos, BLACK, 56)) text += 'q';
    return text.empty() ? "-" : text;
}

bool EnPassantCaptureLegal(Position& pos, int side) {
    // Returns before KeepPosition, so that each keep here has its one restore.
    if (pos.enPassantSquare < 0) return false;
    KeepPosition(pos);
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    bool found = false;
    for (int i = 0; i < count; i++)
        if (moves[i].flags & MOVE_EN_PASSANT) found = true;
    RestorePosition(pos);
    return found;
}
}  // namespace

std::string PositionFen(Position& pos, int side, int halfmoves, int fullmove) {
    std::string fen = Placement(pos) + (side == WHITE ? " w " : " b ") + Castling(pos) + ' ';
    if (EnPassantCaptureLegal(pos, side)) {
        // Square 20 is file 4, rank 2, written "e3".
        fen += static_cast<char>('a' + FileOf(pos.enPassantSquare));
        fen += static_cast<char>('1' + RankOf(pos.enPassantSquare));
    } else {
        fen += '-';
    }
    return fen + ' ' + std::to_string(halfmoves) + ' ' + std::to_string(fullmove);
}

std::string GameFen(Position& pos) {
    ReplayGame(pos);
    return PositionFen(pos, gameRecord.side, gameRecord.halfmoves, gameRecord.fullmove);
}

std::string StartFen(Position& pos) {
    KeepPosition(pos);
    PutGameStartOnBoard(pos);
    // Built while the start is still on the board; the text outlives the restore.
    const std::string fen = PositionFen(pos, gameRecord.startSide, gameRecord.startHalfmoves, gameRecord.startFullmove);
    RestorePosition(pos);
    return fen;
}
