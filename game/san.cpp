/*
 * Writes a legal move as SAN and finds the legal move that a SAN text names. Writing builds the
 * text from the move's flags and the board before the move, looks through the legal moves for
 * rival pieces, then plays the move and takes it back to learn the check sign. Reading strips the
 * endings, splits the text into parts without looking at the board, and compares them with the
 * legal moves, of which exactly one must match.
 */
#include "san.h"

#include <cstring>

#include "../engine/position/makemove.h"
#include "../engine/position/legal.h"

namespace {
// Indexed by piece code, so the order must follow the piece constants.
constexpr char PIECE_LETTERS[] = " PNBRQK";

// Upper case only: the b of "bxc3" is a file, the B of "Bxc3" a bishop.
int PieceOfLetter(char letter) {
    for (int piece = KNIGHT; piece <= KING; piece++)
        if (PIECE_LETTERS[piece] == letter) return piece;
    return NO_PIECE;
}

int PromotionOf(const MoveNode& move) { return (move.flags & MOVE_PROMOTE) ? (move.flags & PROMOTION_PIECE_MASK) : 0; }

// "+" when the move checks, "#" when it mates, nothing otherwise.
char CheckSuffix(Position& pos, int side, const MoveNode& move) {
    UndoValues undo;
    int increment = 0;
    ApplyMove(pos, side, move, undo, increment);
    const int opponent = otherSide[side];
    char suffix = 0;
    if (InCheck(pos, opponent)) suffix = HasLegalMove(pos, opponent) ? '+' : '#';
    // The move was played on the caller's own position, so it must come off again before
    // returning.
    RetractMove(pos, side, move, undo);
    return suffix;
}

// The move text as parsed, before it is matched against the legal moves.
struct SanParts {
    int castle;  // 0, or 1 for king side and 2 for queen side
    int piece;  // PAWN when no letter is given
    int fromFile;  // -1 when not given
    int fromRank;  // -1 when not given
    int to;
    int promotion;  // NO_PIECE when none is given
    int captureMarked;
};

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// Drops what may follow a move: check and mate signs, "e.p." and
// annotations such as "!", "?!" or "!!".
std::string Trimmed(const char* text) {
    std::string s(text);
    // Endings can be stacked, so passes repeat until one removes nothing: "exd6+e.p." loses "e.p."
    // in the first pass and "+" in the second.
    for (;;) {
        const size_t length = s.size();
        while (!s.empty() && std::strchr("+#!?", s.back())) s.pop_back();
        for (const char* tail : {"e.p.", "ep"}) {
            const size_t n = std::strlen(tail);
            // At least three characters must remain in front of the ending.
            if (s.size() > n + 2 && s.compare(s.size() - n, n, tail) == 0) s.erase(s.size() - n);
        }
        if (s.size() == length) return s;
    }
}

bool ParseCastling(const std::string& s, SanParts& parts) {
    if (s == "O-O" || s == "0-0") {
        parts.castle = 1;
        return true;
    }
    if (s == "O-O-O" || s == "0-0-0") {
        parts.castle = 2;
        return true;
    }
    return false;
}

bool ParseSan(const std::string& s, SanParts& parts, std::string& error) {
    // Castling returns with to still -1, which is why Matches looks at castle first.
    parts = SanParts{0, PAWN, -1, -1, -1, NO_PIECE, 0};
    if (ParseCastling(s, parts)) return true;
    size_t i = 0;
    if (i < s.size() && PieceOfLetter(s[i]) != NO_PIECE) parts.piece = PieceOfLetter(s[i++]);
    // The rest is [file][rank][x or -]file rank[[=]promotion]; the last
    // square in the text is the destination.
    size_t squareAt = std::string::npos;
    // The last pair wins: in "Nb1d2" squareAt ends on d2, and b1 is left to be read as the origin
    // below.
    for (size_t k = i; k + 1 < s.size(); k++)
        if (IsFile(s[k]) && IsRank(s[k + 1])) squareAt = k;
    if (squareAt == std::string::npos) {
        error = "it names no square to move to";
        return false;
    }
    // Squares count from a1 = 0 along the ranks: e4 gives 3 * 8 + 4 = 28.
    parts.to = (s[squareAt + 1] - '1') * 8 + (s[squareAt] - 'a');
    // File, rank and capture mark are each taken once and in that order, so "N3fd2" is refused at
    // the f. A hyphen is skipped unless a capture mark came before it.
    for (size_t k = i; k < squareAt; k++) {
        const char c = s[k];
        if (IsFile(c) && parts.fromFile < 0 && parts.fromRank < 0 && !parts.captureMarked)
            parts.fromFile = c - 'a';
        else if (IsRank(c) && parts.fromRank < 0 && !parts.captureMarked)
            parts.fromRank = c - '1';
        else if ((c == 'x' || c == ':') && !parts.captureMarked)
            parts.captureMarked = 1;
        else if (c == '-' && !parts.captureMarked)
            continue;
        else {
            error = "it is not a move";
            return false;
        }
    }
    size_t k = squareAt + 2;
    if (k < s.size() && s[k] == '=') k++;
    if (k < s.size()) {
        // Lower case can be accepted here because nothing but a promotion may follow the
        // destination: "e8q" reads like "e8=Q".
        const char letter = s[k] >= 'a' && s[k] <= 'z' ? static_cast<char>(s[k] - 'a' + 'A') : s[k];
        const int promotion = PieceOfLetter(letter);
        // The letter must end the text, name a knight to a queen, and belong to a pawn move.
        if (promotion < KNIGHT || promotion > QUEEN || k + 1 != s.size() || parts.piece != PAWN) {
            error = "it is not a move";
            return false;
        }
        parts.promotion = promotion;
    } else if (squareAt + 2 < s.size()) {
        // Reached when "=" ends the text with no piece after it, as in "e8=".
        error = "it is not a move";
        return false;
    }
    return true;
}

bool Matches(const Position& pos, const SanParts& parts, const MoveNode& move) {
    // King side castling goes to the higher square: e1 to g1 is 4 to 6, e1 to c1 is 4 to 2.
    if (parts.castle) return (move.flags & MOVE_CASTLE) && (parts.castle == 1) == (move.to > move.from);
    if (move.flags & MOVE_CASTLE) return false;
    if (pos.squarePiece[move.from] != parts.piece || move.to != parts.to) return false;
    if (parts.fromFile >= 0 && FileOf(move.from) != parts.fromFile) return false;
    if (parts.fromRank >= 0 && RankOf(move.from) != parts.fromRank) return false;
    // A promoting move fails here when the text gave no piece, which ReadSan relies on to explain
    // the error.
    return PromotionOf(move) == parts.promotion;
}
}  // namespace

void WriteSan(Position& pos, int side, const MoveNode& move, char (&text)[SAN_SIZE]) {
    // The longest texts, such as "Qa1xb2#" or "exd8=Q#", take 7 characters.
    int n = 0;
    if (move.flags & MOVE_CASTLE) {
        for (const char* c = move.to > move.from ? "O-O" : "O-O-O"; *c; c++) text[n++] = *c;
    } else {
        const int piece = pos.squarePiece[move.from];
        const int capture = (move.flags & MOVE_CAPTURE) != 0;
        if (piece == PAWN) {
            if (capture) text[n++] = static_cast<char>('a' + FileOf(move.from));
        } else {
            text[n++] = PIECE_LETTERS[piece];
            MoveNode moves[MAX_LEGAL_MOVES];
            // Legal moves only, so a pinned piece that may not go there adds no origin to the
            // text.
            const int count = LegalMoves(pos, side, moves);
            bool rival = false, sameFile = false, sameRank = false;
            for (int i = 0; i < count; i++) {
                const MoveNode& other = moves[i];
                if (other.to != move.to || other.from == move.from || pos.squarePiece[other.from] != piece) continue;
                rival = true;
                if (FileOf(other.from) == FileOf(move.from)) sameFile = true;
                if (RankOf(other.from) == RankOf(move.from)) sameRank = true;
            }
            // The file when it tells the rivals apart, else the rank, else both.
            if (rival && (!sameFile || sameRank)) text[n++] = static_cast<char>('a' + FileOf(move.from));
            // Knights on b1 and f3 give "Nbd2"; rooks on a1 and a5 share the file and give "R1a3".
            // With one rival on the same file and another on the same rank, both characters are
            // written.
            if (rival && sameFile) text[n++] = static_cast<char>('1' + RankOf(move.from));
        }
        if (capture) text[n++] = 'x';
        text[n++] = static_cast<char>('a' + FileOf(move.to));
        text[n++] = static_cast<char>('1' + RankOf(move.to));
        if (const int promotion = PromotionOf(move)) {
            text[n++] = '=';
            text[n++] = PIECE_LETTERS[promotion];
        }
    }
    if (const char suffix = CheckSuffix(pos, side, move)) text[n++] = suffix;
    text[n] = 0;
}

int ReadSan(Position& pos, int side, const char* text, MoveNode& move, std::string& error) {
    SanParts parts;
    const std::string trimmed = Trimmed(text ? text : "");
    if (trimmed.empty()) {
        error = "it is not a move";
        return 0;
    }
    if (!ParseSan(trimmed, parts, error)) return 0;
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    int matches = 0;
    for (int i = 0; i < count; i++)
        if (Matches(pos, parts, moves[i])) {
            // The first match is stored and the rest only counted, so move may already be set when
            // a later check returns 0.
            if (matches++ == 0) move = moves[i];
        }
    if (matches == 0) {
        // Say why a promotion failed: the piece was left out.
        for (int i = 0; i < count; i++) {
            // Tries the same text as a queen promotion; a match means that only the piece was
            // missing.
            SanParts withQueen = parts;
            withQueen.promotion = QUEEN;
            if (!parts.castle && parts.promotion == NO_PIECE && Matches(pos, withQueen, moves[i])) {
                error = "the promotion piece is missing";
                return 0;
            }
        }
        error = "it is not a legal move here";
        return 0;
    }
    if (matches > 1) {
        error = "it is ambiguous";
        return 0;
    }
    // A mark without a capture is refused, but a capture written without its mark is accepted.
    if (parts.captureMarked && !(move.flags & MOVE_CAPTURE)) {
        error = "it captures nothing";
        return 0;
    }
    return 1;
}
