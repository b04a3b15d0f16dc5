#include "notation.h"

#include "board.h"

char moveText[4][6];

namespace {
constexpr char pieceLetters[] = " PNBRQK";
constexpr char promotionLetters[] = " pnbrqk";

char FileLetter(int square) { return static_cast<char>('a' + FileOf(square)); }
char RankDigit(int square) { return static_cast<char>('1' + RankOf(square)); }

// Writes the given characters, ended by a zero, into one text.
void SetText(int index, const char* chars, int count) {
    for (int i = 0; i < count; i++) moveText[index][i] = chars[i];
    moveText[index][count] = 0;
}

void AppendLetter(int index, char letter) {
    int length = 0;
    while (moveText[index][length] != 0) length++;
    moveText[index][length] = letter;
    moveText[index][length + 1] = 0;
}
}  // namespace

void FormatMove(const Position& pos, int from, int to, int flags) {
    for (char* text : moveText) text[0] = 0;
    if (from == to) return;

    const char coordinates[] = {FileLetter(from), RankDigit(from), FileLetter(to), RankDigit(to)};
    SetText(0, coordinates, 4);

    const char letter = pieceLetters[pos.squarePiece[from]];
    if (letter == 'P') {
        if (FileOf(from) == FileOf(to)) {
            SetText(1, coordinates + 2, 2);
            SetText(2, coordinates + 2, 2);
        } else {
            const char capture[] = {FileLetter(from), FileLetter(to), RankDigit(to)};
            SetText(1, capture, 2);
            SetText(2, capture, 3);
        }
        if (flags & MOVE_PROMOTE) {
            const char promotion = promotionLetters[flags & PROMOTION_PIECE_MASK];
            for (int i = 0; i < 3; i++) AppendLetter(i, promotion);
        }
        return;
    }

    const char shortForm[] = {letter, FileLetter(to), RankDigit(to)};
    const char withRank[] = {letter, RankDigit(from), FileLetter(to), RankDigit(to)};
    const char withFile[] = {letter, FileLetter(from), FileLetter(to), RankDigit(to)};
    SetText(1, shortForm, 3);
    SetText(2, withRank, 4);
    SetText(3, withFile, 4);

    if (flags & MOVE_CASTLE) {
        const bool kingSide = to > from;
        SetText(1, kingSide ? "o-o" : "o-o-o", kingSide ? 3 : 5);
        SetText(2, kingSide ? "O-O" : "O-O-O", kingSide ? 3 : 5);
    }
}
