#include "savefile.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "../engine/eval/examine.h"
#include "../engine/position/board.h"
#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/search.h"
#include "../resources/strings.h"
#include "undo.h"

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
    int fiftyMoveBase;
    int tcOn;
    int operatorTime;
    int clockLeft[2];
    int movesLeft[2];
    BoardRecord board;
    int movesPlayed;
    GameEntry list[GAME_RECORD_LIMIT + 1];
};
SavedGame scratch;
BoardRecord unwound;

// Reads the next whitespace-separated word of the file as a 64-bit integer.
// Returns 0 at the end of the file or when the word is not such a number.
int ReadWideNumber(std::FILE* file, int64_t& value) {
    int c = std::fgetc(file);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = std::fgetc(file);
    char word[TOKEN_SIZE + 1];
    int length = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
        if (length == TOKEN_SIZE) return 0;
        word[length++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    if (length == 0) return 0;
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
int ReadNumber(std::FILE* file, int& value) {
    int64_t number;
    if (!ReadWideNumber(file, number) || number < INT32_MIN || number > INT32_MAX) return 0;
    value = static_cast<int>(number);
    return 1;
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
    game.fiftyMoveBase = n[2];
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

// Counts the pieces per side; a playable board has one king and at most 16
// pieces a side.
int BoardIsPlayable(const BoardRecord& board) {
    int pieces[2] = {0, 0};
    int kings[2] = {0, 0};
    for (int s = 0; s < 64; s++) {
        if (board.color[s] == NEUTRAL) continue;
        pieces[board.color[s]]++;
        if (board.piece[s] == KING) kings[board.color[s]]++;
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

// Reads complete groups of seven numbers up to the end of the file or the
// first word that is not a number. Returns 0 for a group that cannot be an
// entry, or for more entries than a game may hold.
int ReadGameList(std::FILE* file, SavedGame& game) {
    game.movesPlayed = 0;
    for (;;) {
        // The fourth number, the nodes searched, may take 64 bits.
        int n[7];
        int64_t nodes;
        for (int k = 0; k < 7; k++)
            if (!(k == 3 ? ReadWideNumber(file, nodes) : ReadNumber(file, n[k]))) return 1;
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
    }
}

// Every move of the list must be one that can be taken back from the board,
// and the boards reached on the way must stay playable.
int GameListFitsBoard(const SavedGame& game) {
    unwound = game.board;
    for (int i = game.movesPlayed; i >= 1; i--)
        if (!UnwindGameEntry(unwound, game.list, i)) return 0;
    return BoardIsPlayable(unwound);
}

int ReadSavedGame(std::FILE* file, SavedGame& game) {
    return ReadHeader(file, game) && ReadBoard(file, game.board) && ReadGameList(file, game) &&
           GameListFitsBoard(game);
}
}  // namespace

void SaveGameFile(WindowHandle window, const char* fileName) {
    std::FILE* file = std::fopen(fileName, "w");
    if (!file) {
        WarnBox(window, "Not saved");
        return;
    }
    std::fprintf(file, "%d %d %d\n", FileColor(options.computerColor), FileColor(options.opponentColor),
                 fiftyMoveBase);
    std::fprintf(file, "%d %d\n", hasCastled[WHITE], hasCastled[BLACK]);
    std::fprintf(file, "%d %d\n", options.tcOn, options.operatorTime);
    std::fprintf(file, "%d %d %d %d\n", clockLeft[WHITE], clockLeft[BLACK], movesLeft[WHITE], movesLeft[BLACK]);
    for (int s = 0; s < 64; s++)
        std::fprintf(file, "%d %d\n", squarePiece[s] * 256 + FileColor(squareColor[s]), squareMoveCount[s]);
    for (int i = 1; i <= movesPlayed; i++) {
        const GameEntry& entry = gameList[i];
        std::fprintf(file, "%d %d %d %" PRId64 " %d %d %d\n", entry.move, entry.score, entry.depth, entry.nodes,
                     entry.time, entry.capturedPiece, FileColor(entry.capturedColor));
    }
    const int failed = std::ferror(file);
    if (std::fclose(file) != 0 || failed) WarnBox(window, "Not saved");
}

int LoadGameFile(WindowHandle window, const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    const int ok = file && ReadSavedGame(file, scratch);
    if (file) std::fclose(file);
    if (!ok) {
        StringBox(window, IDS_LOAD_FAILED, IDS_CAPTION);
        return 0;
    }

    options.computerColor = scratch.computerColor;
    options.opponentColor = scratch.opponentColor;
    fiftyMoveBase = scratch.fiftyMoveBase;
    options.tcOn = scratch.tcOn;
    options.operatorTime = scratch.operatorTime;
    for (int side = WHITE; side <= BLACK; side++) {
        clockLeft[side] = scratch.clockLeft[side];
        movesLeft[side] = scratch.movesLeft[side];
    }
    StoreBoardRecord(scratch.board);
    for (int i = 1; i <= scratch.movesPlayed; i++) gameList[i] = scratch.list[i];
    movesPlayed = scratch.movesPlayed;
    RecomputePositionState();
    ResetEvaluationState();
    searchDepth = 0;
    RefreshBoard(window, 0, 0, 1, 0);
    return 1;
}
