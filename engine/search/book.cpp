#include "book.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "../../resources/strings.h"
#include "../position/movegen.h"
#include "state.h"

unsigned char* bookArea;
int bookUsed;
BookLine* bookLines;

namespace {
// The capacity is counted in 32-bit units: a record is 8 bytes, a move 4. The
// block is scaled so that records holding 64-bit pointers still fit, and a
// book that loads on one platform loads on every other.
constexpr int BOOK_RECORD_BYTES = 8;
constexpr int BOOK_SCALE = sizeof(BookLine) / BOOK_RECORD_BYTES;
static_assert(sizeof(BookLine) == BOOK_RECORD_BYTES * BOOK_SCALE, "BookLine must scale with its pointers");
static_assert(alignof(BookLine) <= 4 * BOOK_SCALE, "book allocations must stay aligned");

// A token holds at most 98 characters and a book line at most 99 moves.
constexpr int BOOK_TOKEN_MAX = 98;
constexpr int BOOK_LINE_MAX = 99;

// ReadBookToken's answer for a token that is no move; the line holding it is dropped.
constexpr int BOOK_BAD_TOKEN = 2;

bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }

// Skips the rest of the text line. A comment on the last text line still ends
// its book line; the next read meets the end of the file.
void SkipLine(FILE* file) {
    int c;
    do c = std::fgetc(file);
    while (c != EOF && c != '\n');
}

void ReleaseArea() {
    std::free(bookArea);
    bookArea = nullptr;
    bookUsed = 0;
    bookLines = nullptr;
}
}  // namespace

int ReadBookToken(FILE* file, Move& move, int side) {
    char token[BOOK_TOKEN_MAX + 1];
    int length = 0;
    int overlong = 0;
    int c;
    while ((c = std::fgetc(file)) == ' ') {
    }
    while (c != EOF && c != ' ' && c != '\n') {
        if (length < BOOK_TOKEN_MAX)
            token[length++] = static_cast<char>(c);
        else
            overlong = 1;
        c = std::fgetc(file);
    }
    // Where text mode keeps the carriage return of a Windows line end, it is
    // no part of the token.
    if (c == '\n' && length > 0 && token[length - 1] == '\r') length--;
    token[length] = 0;
    if (c == EOF && length == 0) return -1;
    // A comment ends its book line also as the last word of the file; the
    // next read then meets the end.
    if (length <= 1 || token[0] == '!' || token[0] == ';') {
        if (c != '\n' && c != EOF) SkipLine(file);
        return 0;
    }
    if (c == EOF) return -1;
    if (overlong) return BOOK_BAD_TOKEN;
    if (token[0] == 'o') {
        if (std::strcmp(token, "o-o-o") == 0)
            move = side == BLACK ? MakeMove(60, 58) : MakeMove(4, 2);
        else if (std::strcmp(token, "o-o") == 0)
            move = side == BLACK ? MakeMove(60, 62) : MakeMove(4, 6);
        else
            return BOOK_BAD_TOKEN;
        return 1;
    }
    // Characters after the fourth (a promotion letter) are ignored.
    if (length < 4 || !IsFileLetter(token[0]) || !IsRankDigit(token[1]) || !IsFileLetter(token[2]) ||
        !IsRankDigit(token[3]))
        return BOOK_BAD_TOKEN;
    int from = (token[1] - '1') * 8 + (token[0] - 'a');
    int to = (token[3] - '1') * 8 + (token[2] - 'a');
    if (from == to) return BOOK_BAD_TOKEN;
    move = MakeMove(from, to);
    return 1;
}

void* BookAlloc(int size) {
    if (size < 0 || bookUsed + size > BOOK_AREA_SIZE) return nullptr;
    void* block = bookArea + bookUsed * BOOK_SCALE;
    bookUsed += size;
    return block;
}

void LoadOpeningBook(WindowHandle window) {
    char folder[1044];
    char path[1100];
    ProgramFolder(folder, sizeof folder);
    std::snprintf(path, sizeof path, "%s%s.%s", folder, "verolt.book", "txt");
    ReleaseArea();
    FILE* file = std::fopen(path, "r");
    if (!file) {
        StringBox(window, IDS_BOOK_NOT_FOUND, IDS_CAPTION);
        return;
    }
    bookArea = static_cast<unsigned char*>(std::calloc(BOOK_AREA_SIZE, BOOK_SCALE));
    if (!bookArea) {
        std::fclose(file);
        StringBox(window, IDS_BOOK_TOO_LARGE, IDS_CAPTION);
        return;
    }
    Move pending[BOOK_LINE_MAX];
    int n = 0;
    int dropped = 0;
    int side = WHITE;
    Move move = NO_MOVE;
    int r;
    while ((r = ReadBookToken(file, move, side)) != -1) {
        if (r == 1 && !dropped) {
            if (n == BOOK_LINE_MAX) {
                dropped = 1;
                continue;
            }
            pending[n++] = move;
            side = otherSide[side];
        } else if (r == BOOK_BAD_TOKEN) {
            dropped = 1;
        } else if (r == 0) {
            if (n > 0 && !dropped) {
                BookLine* line = static_cast<BookLine*>(BookAlloc(BOOK_RECORD_BYTES));
                Move* moves = line ? static_cast<Move*>(BookAlloc(4 * (n + 1))) : nullptr;
                if (!moves) {
                    std::fclose(file);
                    ReleaseArea();
                    StringBox(window, IDS_BOOK_TOO_LARGE, IDS_CAPTION);
                    return;
                }
                std::memcpy(moves, pending, n * sizeof(Move));
                moves[n] = NO_MOVE;
                line->moves = moves;
                line->next = bookLines;
                bookLines = line;
            }
            n = 0;
            dropped = 0;
            side = WHITE;
        }
    }
    std::fclose(file);
    // An empty book holds no area: the driver tests bookLines alone.
    if (!bookLines) ReleaseArea();
}

void ChooseBookMove(const Position& pos, MoveTree& tree, Move& hint) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    unsigned bestDraw = 0;
    Move bookMove = NO_MOVE;
    for (const BookLine* line = bookLines; line; line = line->next) {
        const Move* moves = line->moves;
        int k = 0;
        while (k < pos.movesPlayed && moves[k] != NO_MOVE && moves[k] == pos.gameList[k + 1].move) k++;
        if (k < pos.movesPlayed) continue;
        unsigned r = static_cast<unsigned>(std::rand());
        if (r > bestDraw) {
            bestDraw = r;
            bookMove = moves[k];
            hint = bookMove == NO_MOVE ? NO_MOVE : moves[k + 1];
        }
    }
    int first = tree.plyStart[1];
    int last = tree.plyStart[2] - 1;
    for (int i = first; i <= last; i++)
        if (MakeMove(tree.nodes[i].from, tree.nodes[i].to) == bookMove) tree.nodes[i].score = 0;
    BringBestToFront(tree, first, last);
    if (last < first || tree.nodes[first].score < 0) FreeOpeningBook();
}

void FreeOpeningBook() { ReleaseArea(); }
