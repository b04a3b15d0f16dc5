#include "savefile.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../engine/eval/examine.h"
#include "../engine/position/attack.h"
#include "../engine/position/board.h"
#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"
#include "../resources/strings.h"
#include "drawcounts.h"
#include "game_analysis.h"
#include "game_moves.h"
#include "pgn_notes.h"
#include "unwind.h"

namespace {
// Bounds that keep the clock and counter arithmetic far from overflow.
constexpr int TIME_LIMIT = 100000000;
constexpr int COUNT_LIMIT = 1000000;
// Enough characters for any 64-bit number with its sign.
constexpr int TOKEN_SIZE = 20;

// The file's colour codes are the colour codes plus one, 0 standing for none.
int FileColor(int color) { return color == NEUTRAL ? 0 : color + 1; }
int ColorFromFile(int code) { return code == 0 ? NEUTRAL : code - 1; }

int InRange(int value, int low, int high) { return value >= low && value <= high; }

// Everything a saved game holds, read and checked before the game is touched.
struct SavedGame {
    int computerColor;
    int opponentColor;
    int tcOn;
    int operatorTime;
    int clockLeft[2];
    int movesLeft[2];
    BoardRecord board;
    int movesPlayed;
    GameEntry list[GAME_RECORD_LIMIT + 1];
    int recordStartBase;
    // Whether the file says which moves promoted; older files do not.
    int promotionsKnown;
};
SavedGame scratch;
BoardRecord unwound;
// The board a record's question is asked of.
Position asked;

int IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the next whitespace-separated word of the file, at most TOKEN_SIZE
// characters of it. Returns its length, TOKEN_SIZE + 1 for a longer word, or
// 0 at the end of the file.
int ReadWord(std::FILE* file, char (&word)[TOKEN_SIZE + 1]) {
    int c = std::fgetc(file);
    while (IsSpace(c)) c = std::fgetc(file);
    int length = 0;
    while (c != EOF && !IsSpace(c) && length <= TOKEN_SIZE) {
        if (length < TOKEN_SIZE) word[length] = static_cast<char>(c);
        length++;
        c = std::fgetc(file);
    }
    word[length < TOKEN_SIZE ? length : TOKEN_SIZE] = 0;
    return length;
}

// Whether the word is a 64-bit integer, and its value.
int ParseWideNumber(const char* word, int length, int64_t& value) {
    if (length == 0 || length > TOKEN_SIZE) return 0;
    int i = word[0] == '-' || word[0] == '+' ? 1 : 0;
    if (length == i) return 0;
    int64_t number = 0;
    for (; i < length; i++) {
        if (word[i] < '0' || word[i] > '9') return 0;
        const int digit = word[i] - '0';
        if (number > (INT64_MAX - digit) / 10) return 0;
        number = number * 10 + digit;
    }
    value = word[0] == '-' ? -number : number;
    return 1;
}

// The same for a word that must be a 32-bit integer.
int ParseNumber(const char* word, int length, int& value) {
    int64_t number;
    if (!ParseWideNumber(word, length, number) || number < INT32_MIN || number > INT32_MAX) return 0;
    value = static_cast<int>(number);
    return 1;
}

// Reads the next word as a 32-bit integer; 0 at the end of the file or when
// the word is not such a number.
int ReadNumber(std::FILE* file, int& value) {
    char word[TOKEN_SIZE + 1];
    const int length = ReadWord(file, word);
    return ParseNumber(word, length, value);
}

int ReadHeader(std::FILE* file, SavedGame& game) {
    int n[11];
    for (int& value : n)
        if (!ReadNumber(file, value)) return 0;
    if (!InRange(n[0], 1, 2) || !InRange(n[1], 1, 2) || n[0] == n[1] || !InRange(n[2], 0, GAME_LIST_SIZE) ||
        !InRange(n[3], 0, 1) || !InRange(n[4], 0, 1) || !InRange(n[5], 0, 1) || !InRange(n[6], 0, TIME_LIMIT))
        return 0;
    game.computerColor = ColorFromFile(n[0]);
    game.opponentColor = ColorFromFile(n[1]);
    // n[2], the fifty-move base, is rebuilt from the list.
    game.board.hasCastled[WHITE] = n[3];
    game.board.hasCastled[BLACK] = n[4];
    game.tcOn = n[5] || n[7] > 0;
    game.operatorTime = n[6];
    for (int side = WHITE; side <= BLACK; side++) {
        game.clockLeft[side] = n[7 + side];
        game.movesLeft[side] = n[9 + side];
        if (!InRange(game.clockLeft[side], -TIME_LIMIT, TIME_LIMIT) ||
            !InRange(game.movesLeft[side], -COUNT_LIMIT, COUNT_LIMIT))
            return 0;
    }
    return 1;
}

// A playable board has one king and at most 16 pieces a side, and no pawn
// on the first or last rank.
int BoardIsPlayable(const BoardRecord& board) {
    int pieces[2] = {0, 0};
    int kings[2] = {0, 0};
    for (int s = 0; s < 64; s++) {
        if (board.color[s] == NEUTRAL) continue;
        pieces[board.color[s]]++;
        if (board.piece[s] == KING) kings[board.color[s]]++;
        if (board.piece[s] == PAWN && (RankOf(s) == 0 || RankOf(s) == 7)) return 0;
    }
    return kings[WHITE] == 1 && kings[BLACK] == 1 && pieces[WHITE] <= 16 && pieces[BLACK] <= 16;
}

int ReadBoard(std::FILE* file, BoardRecord& board) {
    for (int s = 0; s < 64; s++) {
        int value, count;
        if (!ReadNumber(file, value) || !ReadNumber(file, count)) return 0;
        const int piece = value >> 8;
        const int code = value & 255;
        if (!InRange(value, 0, KING * 256 + 2) || code > 2 || (piece == NO_PIECE) != (code == 0) ||
            !InRange(count, 0, COUNT_LIMIT))
            return 0;
        board.piece[s] = piece;
        board.color[s] = ColorFromFile(code);
        board.moveCount[s] = count;
    }
    return BoardIsPlayable(board);
}

// What follows the Game List: words that end the list for a reader that
// knows only the list, each followed by numbers. "start" gives the record's
// fifty-move start base, "promoted" the entries that promoted a pawn. A file
// without "start" begins its record with no half-moves behind it; line 1's
// base is that of the last irreversible move, not of the record's start.
constexpr const char* START_WORD = "start";
constexpr const char* PROMOTED_WORD = "promoted";

int IsWord(const char* word, const char* expected) { return std::strcmp(word, expected) == 0; }

// Reads the entry numbers after "promoted", ascending, up to the end of the
// file or the next word, which is left in `word`.
int ReadPromotions(std::FILE* file, SavedGame& game, char (&word)[TOKEN_SIZE + 1]) {
    game.promotionsKnown = 1;
    int last = 0;
    for (;;) {
        const int length = ReadWord(file, word);
        int index;
        if (!ParseNumber(word, length, index)) return 1;
        if (!InRange(index, last + 1, game.movesPlayed)) return 0;
        game.list[index].promoted = 1;
        last = index;
    }
}

int ReadTrailer(std::FILE* file, SavedGame& game, char (&word)[TOKEN_SIZE + 1]) {
    if (IsWord(word, START_WORD)) {
        int base;
        if (!ReadNumber(file, base) || !InRange(base, -FIFTY_MOVE_HALFMOVES, GAME_LIST_SIZE)) return 0;
        // Earlier versions counted a game from its initial position one
        // ply late and wrote 1: no record starts after its first position.
        game.recordStartBase = base < FIRST_POSITION_BASE ? base : FIRST_POSITION_BASE;
        ReadWord(file, word);
    }
    return IsWord(word, PROMOTED_WORD) ? ReadPromotions(file, game, word) : 1;
}

// Reads complete groups of seven numbers up to the end of the file or the
// first word that is not a number. Returns 0 for a group that cannot be an
// entry, or for more entries than a game may hold.
int ReadGameList(std::FILE* file, SavedGame& game) {
    game.movesPlayed = 0;
    game.recordStartBase = FIRST_POSITION_BASE;
    game.promotionsKnown = 0;
    for (;;) {
        // The fourth number, the nodes searched, may take 64 bits.
        char word[TOKEN_SIZE + 1];
        int n[7];
        int64_t nodes = 0;
        for (int k = 0; k < 7; k++) {
            const int length = ReadWord(file, word);
            if (!(k == 3 ? ParseWideNumber(word, length, nodes) : ParseNumber(word, length, n[k])))
                return k == 0 && length > 0 ? ReadTrailer(file, game, word) : 1;
        }
        const int from = MoveFrom(n[0]);
        const int to = MoveTo(n[0]);
        if (!InRange(n[0], 0, 0xFFFF) || from > 63 || to > 63 || from == to || !InRange(n[5], NO_PIECE, KING) ||
            !InRange(n[6], 0, 2) || game.movesPlayed == GAME_RECORD_LIMIT)
            return 0;
        GameEntry& entry = game.list[++game.movesPlayed];
        entry.move = n[0];
        entry.score = n[1];
        entry.depth = n[2];
        entry.nodes = nodes;
        entry.time = n[4];
        entry.capturedPiece = n[5];
        entry.capturedColor = ColorFromFile(n[6]);
        entry.promoted = 0;
    }
}

// A file that does not say which moves promoted: a piece that reached the
// last rank from the seventh was a pawn when its path, followed back through
// the Game List, is a pawn's all the way from its pawns' rank.
int TracedPromotion(const BoardRecord& board, const GameEntry* list, int index) {
    const int from = MoveFrom(list[index].move);
    const int to = MoveTo(list[index].move);
    const int side = board.color[to];
    const int piece = board.piece[to];
    if (side == NEUTRAL || piece < KNIGHT || piece > QUEEN || RankOf(from) != seventhRank[side] ||
        !IsPawnStep(side, from, to))
        return 0;
    int origin = from;
    for (int i = index - 1; i >= 1; i--) {
        if (MoveTo(list[i].move) != origin) continue;
        if (!IsPawnStep(side, MoveFrom(list[i].move), origin)) return 0;
        origin = MoveFrom(list[i].move);
    }
    return OnPawnHomeRank(side, origin);
}

int CanTakeKingOn(const BoardRecord& board, int side) {
    std::memcpy(asked.squarePiece, board.piece, sizeof asked.squarePiece);
    std::memcpy(asked.squareColor, board.color, sizeof asked.squareColor);
    return CanTakeKing(asked, side);
}

// Every move of the list must be one that can be taken back from the board,
// and every board reached on the way must be playable with its side to move
// unable to take the other king. After the load the side to move is the one
// the last move passed the turn to, the user's in a game without moves.
int GameListFitsBoard(SavedGame& game) {
    unwound = game.board;
    const int lastMover = game.movesPlayed > 0 ? unwound.color[MoveTo(game.list[game.movesPlayed].move)] : -1;
    if (lastMover == NEUTRAL) return 0;
    const int toMove = lastMover < 0 ? game.opponentColor : otherSide[lastMover];
    if (CanTakeKingOn(unwound, toMove)) return 0;
    for (int i = game.movesPlayed; i >= 1; i--) {
        if (!game.promotionsKnown) game.list[i].promoted = TracedPromotion(unwound, game.list, i);
        const int mover = unwound.color[MoveTo(game.list[i].move)];
        if (!UnwindGameEntry(unwound, game.list, i) || !BoardIsPlayable(unwound) || CanTakeKingOn(unwound, mover))
            return 0;
    }
    return 1;
}

int ReadSavedGame(std::FILE* file, SavedGame& game) {
    return ReadHeader(file, game) && ReadBoard(file, game.board) && ReadGameList(file, game) && GameListFitsBoard(game);
}
}  // namespace

void SaveGameFile(Position& pos, WindowHandle window, const char* fileName) {
    std::FILE* file = OpenNamedFile(fileName, "w");
    if (!file) {
        WarnBox(window, "Not saved");
        return;
    }
    // A set-up position's halfmove clock can put the base below zero, which
    // the list's own number does not allow: the trailer holds the start.
    std::fprintf(file, "%d %d %d\n", FileColor(options.computerColor), FileColor(options.opponentColor),
                 pos.fiftyMoveBase > 0 ? pos.fiftyMoveBase : 0);
    std::fprintf(file, "%d %d\n", pos.hasCastled[WHITE], pos.hasCastled[BLACK]);
    std::fprintf(file, "%d %d\n", options.tcOn, options.operatorTime);
    std::fprintf(file, "%d %d %d %d\n", clockLeft[WHITE], clockLeft[BLACK], movesLeft[WHITE], movesLeft[BLACK]);
    for (int s = 0; s < 64; s++)
        std::fprintf(file, "%d %d\n", pos.squarePiece[s] * 256 + FileColor(pos.squareColor[s]), pos.squareMoveCount[s]);
    for (int i = 1; i <= pos.movesPlayed; i++) {
        const GameEntry& entry = pos.gameList[i];
        std::fprintf(file, "%d %d %d %" PRId64 " %d %d %d\n", entry.move, entry.score, entry.depth, entry.nodes,
                     entry.time, entry.capturedPiece, FileColor(entry.capturedColor));
    }
    std::fprintf(file, "%s %d\n%s", START_WORD, pos.recordStartBase, PROMOTED_WORD);
    for (int i = 1; i <= pos.movesPlayed; i++)
        if (pos.gameList[i].promoted) std::fprintf(file, " %d", i);
    std::fprintf(file, "\n");
    const int failed = std::ferror(file);
    if (std::fclose(file) != 0 || failed) WarnBox(window, "Not saved");
}

int LoadGameFile(Position& pos, WindowHandle window, const char* fileName) {
    std::FILE* file = OpenNamedFile(fileName, "rb");
    const int ok = file && ReadSavedGame(file, scratch);
    if (file) std::fclose(file);
    if (!ok) {
        StringBox(window, IDS_LOAD_FAILED, IDS_CAPTION);
        return 0;
    }

    options.computerColor = scratch.computerColor;
    options.opponentColor = scratch.opponentColor;
    pos.recordStartBase = scratch.recordStartBase;
    options.tcOn = scratch.tcOn;
    options.operatorTime = scratch.operatorTime;
    for (int side = WHITE; side <= BLACK; side++) {
        clockLeft[side] = scratch.clockLeft[side];
        movesLeft[side] = scratch.movesLeft[side];
    }
    StoreBoardRecord(pos, scratch.board);
    for (int i = 1; i <= scratch.movesPlayed; i++) pos.gameList[i] = scratch.list[i];
    pos.movesPlayed = scratch.movesPlayed;
    RecomputePositionState(pos);
    pos.enPassantSquare = RecordEnPassantSquare(pos);
    RebuildDrawCounts(pos);
    ResetEvaluationState(gameSearch.eval);
    ForgetSearch(gameSearch);
    ForgetReadGame();
    ForgetGameAnalysis();
    RefreshBoard(window, 0, 0, 1, 0);
    return 1;
}
