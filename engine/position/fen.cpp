/*
 * Reads a FEN string into a Position, checking everything before the target is written. The text
 * is split into fields, which helpers read into local variables or a scratch board; the first
 * failure puts a reason in error and ends with -1. Once the fields, the material and the check
 * test have passed, squares, move counts and castled marks are stored and RecomputePositionState
 * rebuilds the lists, counts and hash. Castling rights are kept as entries of squareMoveCount,
 * which CanCastle reads.
 */
#include "fen.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "attack.h"
#include "board.h"
#include "makemove.h"

namespace {
// The order follows the piece codes, so PAWN plus the index is the piece: p gives 1 + 0 = PAWN, k
// gives 1 + 5 = KING.
const std::string PIECE_LETTERS = "pnbrqk";

std::string SquareName(int square) {
    return std::string(1, static_cast<char>('a' + FileOf(square))) + static_cast<char>('1' + RankOf(square));
}

bool ReadPlacement(const std::string& text, Position& board, std::string& error) {
    for (int s = 0; s < 64; s++) {
        board.squarePiece[s] = NO_PIECE;
        board.squareColor[s] = NEUTRAL;
    }
    // FEN lists the eighth rank first, so ranks count down from 7 while files count up.
    int rank = 7;
    int file = 0;
    for (char ch : text) {
        if (ch == '/') {
            if (file != 8) {
                error = "rank " + std::to_string(rank + 1) + " of the piece placement does not hold 8 squares";
                return false;
            }
            if (--rank < 0) {
                error = "the piece placement holds more than 8 ranks";
                return false;
            }
            file = 0;
            continue;
        }
        int count = 1;
        int piece = NO_PIECE;
        if (ch >= '1' && ch <= '8') {
            count = ch - '0';
        } else {
            const size_t letter = PIECE_LETTERS.find(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
            if (letter == std::string::npos) {
                error = std::string("bad character '") + ch + "' in the piece placement";
                return false;
            }
            piece = PAWN + static_cast<int>(letter);
        }
        // Tested before a square is written, so s below stays within its rank. For 4P3 the file
        // goes to 4, 5 and then 8, the value required at the next slash and at the end of the
        // text.
        if (file + count > 8) {
            error = "rank " + std::to_string(rank + 1) + " of the piece placement holds more than 8 squares";
            return false;
        }
        for (; count > 0; count--, file++) {
            const int s = rank * 8 + file;
            board.squarePiece[s] = piece;
            board.squareColor[s] = piece == NO_PIECE                              ? NEUTRAL
                                   : std::isupper(static_cast<unsigned char>(ch)) ? WHITE
                                                                                  : BLACK;
        }
    }
    if (rank != 0) {
        error = "the piece placement holds fewer than 8 ranks";
        return false;
    }
    if (file != 8) {
        error = "rank 1 of the piece placement does not hold 8 squares";
        return false;
    }
    return true;
}

// One king each lets slot 0 of the piece lists be relied on, and 16 pieces a side is what
// RecomputePositionState can list, in slots 0 to 15.
bool CheckMaterial(const Position& board, std::string& error) {
    static const char* const sideName[2] = {"White", "Black"};
    int pieces[2] = {0, 0};
    int kingCount[2] = {0, 0};
    for (int s = 0; s < 64; s++) {
        const int p = board.squarePiece[s];
        if (p == NO_PIECE) continue;
        const int c = board.squareColor[s];
        pieces[c]++;
        if (p == KING) kingCount[c]++;
        if (p == PAWN && (RankOf(s) == 0 || RankOf(s) == 7)) {
            error = "a pawn stands on " + SquareName(s) + ", on the first or last rank";
            return false;
        }
    }
    for (int c = WHITE; c <= BLACK; c++) {
        if (kingCount[c] != 1) {
            error = std::string(sideName[c]) + " must have exactly one king";
            return false;
        }
        if (pieces[c] > 16) {
            error = std::string(sideName[c]) + " has more than 16 pieces";
            return false;
        }
    }
    return true;
}

// Which home squares count as moved: an absent right marks its rook's
// square, both rights of a side absent mark the king's square too.
bool ReadCastling(const std::string& text, int moved[64], std::string& error) {
    struct Right {
        char letter;
        int rookHome;
        int kingHome;
    };
    static const Right rights[4] = {{'K', 7, 4}, {'Q', 0, 4}, {'k', 63, 60}, {'q', 56, 60}};
    bool held[4] = {false, false, false, false};
    if (text != "-") {
        for (char ch : text) {
            int r = 0;
            while (r < 4 && rights[r].letter != ch) r++;
            // An unknown letter leaves r at 4; a letter given twice is refused as well.
            if (r == 4 || held[r]) {
                error = "bad castling field '" + text + "'";
                return false;
            }
            held[r] = true;
        }
    }
    // With Kq, squares 0 and 63 are marked, and 4 and 60 stay 0 because each king still has one
    // right. Whether a king and rook really stand at home is not tested here; CanCastle looks at
    // the pieces itself.
    for (int r = 0; r < 4; r++)
        if (!held[r]) moved[rights[r].rookHome] = 1;
    if (!held[0] && !held[1]) moved[4] = 1;
    if (!held[2] && !held[3]) moved[60] = 1;
    return true;
}

// The en-passant square must lie behind a pawn of the side not to move that
// has just made its double step.
bool ReadEnPassant(const std::string& text, const Position& board, int side, int& square, std::string& error) {
    // Set before the first return, so a dash leaves the caller with -1.
    square = -1;
    if (text == "-") return true;
    const int passedRank = side == WHITE ? 5 : 2;
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] != '1' + passedRank) {
        error = "bad en-passant field '" + text + "'";
        return false;
    }
    // For White to move and e6, s is 44: the black pawn must stand on 36 (e5), while 44 itself and
    // 52 (e7) must be empty.
    const int s = passedRank * 8 + (text[0] - 'a');
    const int forward = side == WHITE ? -8 : 8;
    const int pawnSquare = s + forward;
    const int origin = s - forward;
    if (board.squarePiece[pawnSquare] != PAWN || board.squareColor[pawnSquare] != otherSide[side] ||
        board.squarePiece[s] != NO_PIECE || board.squarePiece[origin] != NO_PIECE) {
        error = "no pawn has just passed over the en-passant square " + text;
        return false;
    }
    square = s;
    return true;
}

bool IsCount(const std::string& text) {
    // At most six digits keep std::stoi within the range of int; a sign is no digit and is
    // refused.
    if (text.empty() || text.size() > 6) return false;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// A king and rook standing where castling puts them count as castled, as
// they do after the move itself.
int StandsCastled(const Position& board, int side) {
    // This is the number of the side's a-file corner square, 0 or 56, not a rank index.
    const int rank = side == WHITE ? 0 : 56;
    auto holds = [&](int file, int piece) {
        return board.squarePiece[rank + file] == piece && board.squareColor[rank + file] == side;
    };
    return (holds(6, KING) && holds(5, ROOK)) || (holds(2, KING) && holds(3, ROOK));
}
}  // namespace

int SetPositionFromFen(Position& pos, const char* fen, std::string& error) {
    // A null fen reads as empty text and then fails the field count.
    std::istringstream stream(fen ? fen : "");
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) fields.push_back(field);
    if (fields.size() < 4) {
        error = "a FEN needs the fields placement, side to move, castling and en passant";
        return -1;
    }
    if (fields.size() > 6) {
        error = "a FEN has at most six fields";
        return -1;
    }

    // The board read, asked about before the position is touched.
    Position board;
    if (!ReadPlacement(fields[0], board, error) || !CheckMaterial(board, error)) return -1;
    if (fields[1] != "w" && fields[1] != "b") {
        error = "the side to move must be w or b";
        return -1;
    }
    const int side = fields[1] == "w" ? WHITE : BLACK;
    int moved[64] = {};
    int passed;
    if (!ReadCastling(fields[2], moved, error) || !ReadEnPassant(fields[3], board, side, passed, error)) return -1;
    for (size_t i = 4; i < fields.size(); i++)
        if (!IsCount(fields[i])) {
            error = "the move counters must be whole numbers";
            return -1;
        }
    // At this point board has only its squares and colours filled in; its lists, counts and
    // bitboards have not been built.
    if (CanTakeKing(board, side)) {
        error = "the side not to move is in check";
        return -1;
    }

    for (int c = WHITE; c <= BLACK; c++) {
        pos.hasCastled[c] = StandsCastled(board, c);
    }
    for (int s = 0; s < 64; s++) {
        pos.squarePiece[s] = board.squarePiece[s];
        pos.squareColor[s] = board.squareColor[s];
        pos.squareMoveCount[s] = moved[s];
        pos.squareValue[s] = 0;
    }
    RecomputePositionState(pos);
    // Has to follow RecomputePositionState, which resets this square to -1.
    pos.enPassantSquare = passed;
    pos.lastTo = -1;
    // The game's record starts here; the fifty-move count goes on from the
    // halfmove clock, which past its limit is a draw at any length.
    const int halfmoves = fields.size() > 4 ? std::min(std::stoi(fields[4]), FIFTY_MOVE_HALFMOVES) : 0;
    pos.movesPlayed = 0;
    // A halfmove clock of 12 puts the base 12 below FIRST_POSITION_BASE, as if those halfmoves had
    // been played on this record. The full-move number is checked as a count but not kept.
    pos.fiftyMoveBase = pos.recordStartBase = FIRST_POSITION_BASE - halfmoves;
    ClearRepetitionCounts(pos);
    return side;
}
