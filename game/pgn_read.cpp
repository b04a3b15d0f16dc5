#include "pgn_read.h"
#include "verdict.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "../engine/eval/examine.h"
#include "../engine/position/fen.h"
#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/clock.h"
#include "../engine/search/driver.h"
#include "../engine/search/repetition.h"
#include "../engine/search/search.h"
#include "game_moves.h"
#include "pgn_analysis.h"
#include "position_keep.h"
#include "san.h"
#include "unwind.h"

namespace {
constexpr int FEN_RANKS = 8;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsResult(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// A comment's words joined by single spaces, as PgnNotes keeps it.
std::string CommentNote(const std::string& text) {
    std::istringstream in(text);
    std::string words;
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    return words.find('}') == std::string::npos ? "{" + words + "}" : ";" + words;
}

// Reads the text character by character, knowing where lines begin.
struct Reader {
    const std::string& text;
    size_t at;

    bool AtEnd() const { return at >= text.size(); }
    char Peek() const { return text[at]; }
    bool AtLineStart() const { return at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r'; }
    void SkipLine() {
        while (!AtEnd() && Peek() != '\n') at++;
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) at++;
    }
    // Reads a "{...}" comment, a ";" comment or a "%" escape line, which
    // leaves note empty; false when the character at hand starts none.
    bool ReadComment(std::string& note, std::string& error, bool& failed) {
        note.clear();
        if (Peek() == '{') {
            const size_t close = text.find('}', at);
            if (close == std::string::npos) {
                error = "a comment \"{\" is not closed";
                failed = true;
                return false;
            }
            note = CommentNote(text.substr(at + 1, close - at - 1));
            at = close + 1;
            return true;
        }
        if (Peek() == ';') {
            const size_t start = at + 1;
            SkipLine();
            note = CommentNote(text.substr(start, at - start));
            return true;
        }
        if (Peek() == '%' && AtLineStart()) {
            SkipLine();
            return true;
        }
        return false;
    }
};

bool ReadTag(Reader& r, std::string& name, std::string& value, std::string& error) {
    r.at++;
    r.SkipSpace();
    name.clear();
    while (!r.AtEnd() && (std::isalnum(static_cast<unsigned char>(r.Peek())) || r.Peek() == '_'))
        name += r.text[r.at++];
    r.SkipSpace();
    if (name.empty() || r.AtEnd() || r.Peek() != '"') {
        error = "a tag \"[\" is not of the form [Name \"value\"]";
        return false;
    }
    r.at++;
    value.clear();
    for (;;) {
        if (r.AtEnd() || r.Peek() == '\n') {
            error = "the value of the tag " + name + " is not closed";
            return false;
        }
        char c = r.text[r.at++];
        if (c == '"') break;
        if (c == '\\' && !r.AtEnd()) c = r.text[r.at++];
        value += c;
    }
    r.SkipSpace();
    if (r.AtEnd() || r.Peek() != ']') {
        error = "the tag " + name + " is not closed by \"]\"";
        return false;
    }
    r.at++;
    return true;
}

bool IsTokenEnd(char c) {
    return IsSpace(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';' || c == '[' || c == ']' || c == '$';
}

// A move number ("12.", "12...", or glued as in "12.e4") is dropped from the
// token; what is left is a move, a result or an annotation.
std::string WithoutMoveNumber(const std::string& token) {
    size_t i = 0;
    while (i < token.size() && IsDigit(token[i])) i++;
    size_t dots = i;
    while (dots < token.size() && token[dots] == '.') dots++;
    if (dots > i || (i == token.size())) return token.substr(dots);
    return token;
}

// The NAGs that the suffixes "!", "?", "!!", "??", "!?" and "?!" stand for.
constexpr const char* SUFFIX_ANNOTATIONS[] = {"!", "?", "!!", "??", "!?", "?!"};

bool IsSuffixCharacter(char c) { return c == '!' || c == '?'; }

// The NAG of a suffix annotation, "" for another run of "!" and "?".
std::string SuffixNag(const std::string& suffix) {
    for (size_t i = 0; i < sizeof SUFFIX_ANNOTATIONS / sizeof SUFFIX_ANNOTATIONS[0]; i++)
        if (suffix == SUFFIX_ANNOTATIONS[i]) return "$" + std::to_string(i + 1);
    return "";
}

// A NAG belongs to the move before it; before the first move there is none.
void AddNag(PgnGame& game, const std::string& nag) {
    if (!nag.empty() && !game.moves.empty()) game.read.notes.back().push_back(nag);
}

bool IsDotsOnly(const std::string& token) { return token.find_first_not_of('.') == std::string::npos; }

bool ReadMovetext(Reader& r, PgnGame& game, std::string& error) {
    int depth = 0;
    // A variation's first move is kept until another move or variation comes.
    bool variationOpened = false;
    bool failed = false;
    for (;;) {
        r.SkipSpace();
        if (r.AtEnd()) break;
        const char c = r.Peek();
        std::string note;
        if (r.ReadComment(note, error, failed)) {
            // Only the main line is kept.
            if (depth == 0 && !note.empty()) game.read.notes.back().push_back(note);
            continue;
        }
        if (failed) return false;
        if (c == '(') {
            variationOpened = ++depth == 1 && game.read.notes.size() > 1 && game.variationMoves.back().empty();
            r.at++;
            continue;
        }
        if (c == ')') {
            if (--depth < 0) {
                error = "a variation is closed by \")\" that was never opened";
                return false;
            }
            r.at++;
            continue;
        }
        if (c == '$') {
            std::string nag(1, r.text[r.at++]);
            while (!r.AtEnd() && IsDigit(r.Peek())) nag += r.text[r.at++];
            if (depth == 0 && nag.size() > 1) AddNag(game, nag);
            continue;
        }
        // The tags of the next game end a game that has no result.
        if (c == '[') {
            if (depth > 0) {
                error = "a variation \"(\" is not closed";
                return false;
            }
            break;
        }
        if (c == '}' || c == ']') {
            error = std::string("a stray \"") + c + "\" in the moves";
            return false;
        }
        std::string token;
        while (!r.AtEnd() && !IsTokenEnd(r.Peek())) token += r.text[r.at++];
        token = WithoutMoveNumber(token);
        if (depth > 0) {
            if (variationOpened && !token.empty() && !IsDotsOnly(token)) game.variationMoves.back() = token;
            variationOpened = variationOpened && (token.empty() || IsDotsOnly(token));
            continue;
        }
        size_t suffix = token.size();
        while (suffix > 0 && IsSuffixCharacter(token[suffix - 1])) suffix--;
        const std::string move = token.substr(0, suffix);
        const std::string nag = SuffixNag(token.substr(suffix));
        // An annotation of the move before, on its own; older games mark an
        // en-passant capture by "e.p." after it.
        if (move.empty() || move == "e.p.") {
            AddNag(game, nag);
            continue;
        }
        // What is left of a move number such as "12 ...".
        if (IsDotsOnly(move)) continue;
        if (IsResult(token)) {
            game.read.result = token;
            return true;
        }
        game.moves.push_back(move);
        game.read.notes.emplace_back();
        game.variationMoves.emplace_back();
        AddNag(game, nag);
    }
    if (depth > 0) {
        error = "a variation \"(\" is not closed";
        return false;
    }
    return true;
}

// The halfmove clock and fullmove number of a FEN, 0 and 1 when left out.
void FenCounters(const std::string& fen, int& halfmoves, int& fullmove) {
    std::istringstream fields(fen);
    std::string field;
    halfmoves = 0;
    fullmove = 1;
    for (int i = 0; fields >> field; i++) {
        if (i == 4) halfmoves = std::atoi(field.c_str());
        if (i == 5) fullmove = std::atoi(field.c_str());
    }
    if (fullmove < 1) fullmove = 1;
}

// The board a game starts from, noted once the whole game has been read.
struct Start {
    BoardRecord board;
    int side, enPassant, halfmoves, fullmove;
};

// Sets up the FEN as a game's start; -1 with error when it is no position.
int SetUpStart(Position& pos, const std::string& fen, Start& start, std::string& error) {
    start.side = SetPositionFromFen(pos, fen.c_str(), error);
    if (start.side < 0) return -1;
    CopyBoardRecord(pos, start.board);
    start.enPassant = pos.enPassantSquare;
    FenCounters(fen, start.halfmoves, start.fullmove);
    return start.side;
}

// The game starts afresh with the user to move; the computer waits for the
// user's command.
void HandOverToUser(const Start& start, int side) {
    NoteGameStart(start.board, start.side, start.enPassant, start.halfmoves, start.fullmove);
    options.opponentColor = side;
    options.computerColor = otherSide[side];
    options.gameOver = 0;
    ClearVerdict();
    options.bothSides = 0;
    ForgetSearch(gameSearch);
    hintMove = NO_MOVE;
    // Flags the evaluation keeps from the game before do not hold here.
    ResetEvaluationState(gameSearch.eval);
}

std::string MoveName(int number, int side, const std::string& san) {
    return "move " + std::to_string(number) + (side == WHITE ? ". " : "... ") + san;
}

// Plays the game's moves from the start; false with error at the first
// move that fails.
bool PlayMoves(Position& pos, const PgnGame& game, int& side, int fullmove, std::string& error) {
    for (const std::string& san : game.moves) {
        MoveNode move;
        std::string reason;
        if (pos.movesPlayed >= GAME_MOVE_LIMIT) {
            error = MoveName(fullmove, side, san) + ": the game is longer than " + std::to_string(GAME_MOVE_LIMIT) +
                    " moves";
            return false;
        }
        if (!ReadSan(pos, side, san.c_str(), move, reason)) {
            error = MoveName(fullmove, side, san) + ": " + reason;
            return false;
        }
        UndoValues undo;
        int increment = 0;
        ApplyMove(pos, side, move, undo, increment);
        GameEntry& entry = pos.gameList[pos.movesPlayed];
        entry.score = entry.depth = entry.time = entry.nodes = 0;
        RestartDrawCountsAfter(pos, move.to, move.flags);
        if (side == BLACK) fullmove++;
        side = otherSide[side];
    }
    return true;
}

// The move at index of the game's main line, as "move 12... Nf6".
std::string MoveLabel(const PgnGame& game, size_t index) {
    std::istringstream fields(game.fen);
    std::string placement, sideField;
    fields >> placement >> sideField;
    int halfmoves, fullmove;
    FenCounters(game.fen, halfmoves, fullmove);
    const size_t ply = index + (sideField == "b" ? 1 : 0);
    return MoveName(fullmove + static_cast<int>(ply / 2), ply % 2 ? BLACK : WHITE, game.moves[index]);
}
}  // namespace

int ParsePgn(const std::string& text, PgnGame& game, std::string& error) {
    game = PgnGame{};
    game.read.notes.resize(1);
    game.variationMoves.resize(1);
    Reader r{text, 0};
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) r.at = 3;
    bool failed = false;
    for (;;) {
        r.SkipSpace();
        if (r.AtEnd()) break;
        std::string note;
        // A comment among the tags is one before the first move.
        if (r.ReadComment(note, error, failed)) {
            if (!note.empty()) game.read.notes[0].push_back(note);
            continue;
        }
        if (failed) return 0;
        if (r.Peek() != '[') break;
        std::string name, value;
        if (!ReadTag(r, name, value, error)) return 0;
        if (name == "FEN") game.fen = value;
        game.read.tags.push_back(PgnTag{name, value});
    }
    if (!ReadMovetext(r, game, error)) {
        if (!game.moves.empty()) error += " after " + MoveLabel(game, game.moves.size() - 1);
        return 0;
    }
    if (game.read.tags.empty() && game.moves.empty() && game.read.result.empty()) {
        error = "the text holds no game";
        return 0;
    }
    if (game.read.result.empty()) {
        game.read.result = RESULT_OPEN;
        for (const PgnTag& tag : game.read.tags)
            if (tag.name == "Result" && IsResult(tag.value)) game.read.result = tag.value;
    }
    return 1;
}

int LoadPgnGame(Position& pos, const std::string& text, std::string& error) {
    PgnGame game;
    if (!ParsePgn(text, game, error)) return -1;
    KeepPosition(pos);
    Start start;
    if (SetUpStart(pos, game.fen.empty() ? START_FEN : game.fen, start, error) < 0) {
        RestorePosition(pos);
        error = "the FEN tag is no position: " + error;
        return -1;
    }
    int side = start.side;
    if (!PlayMoves(pos, game, side, start.fullmove, error)) {
        RestorePosition(pos);
        return -1;
    }
    DropKeptPosition();
    HandOverToUser(start, side);
    // PGN keeps no clocks: the game goes on with the time control's whole time.
    ResetTimeControl();
    ReplayGame(pos);
    GameAnalysis analysis;
    if (AnalysisFromNotes(pos, game.read.notes, game.variationMoves, analysis))
        KeepGameAnalysis(pos, std::move(analysis));
    else
        ForgetGameAnalysis();
    KeepReadGame(pos, std::move(game.read));
    return side;
}

int LoadFenGame(Position& pos, const std::string& text, std::string& error) {
    Start start;
    if (SetUpStart(pos, text, start, error) < 0) return -1;
    HandOverToUser(start, start.side);
    return start.side;
}

int IsFenText(const std::string& text) {
    std::istringstream words(text);
    std::string first;
    if (!(words >> first)) return 0;
    int slashes = 0;
    for (char c : first) slashes += c == '/';
    return slashes == FEN_RANKS - 1;
}
