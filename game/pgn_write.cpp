#include "pgn_write.h"

#include <ctime>
#include <sstream>

#include "../engine/position/options.h"
#include "ending.h"
#include "fen_write.h"
#include "game_moves.h"
#include "pgn_analysis.h"
#include "pgn_notes.h"
#include "time_control.h"
#include "verdict.h"

namespace {
constexpr size_t LINE_LIMIT = 80;
constexpr const char* COMPUTER_NAME = "Chess";
constexpr const char* PERSON_NAME = "Player";
constexpr const char* UNKNOWN = "?";
constexpr const char* UNKNOWN_DATE = "????.??.??";
// The tags written first, in this order, by every game; Result follows them.
constexpr const char* ROSTER[] = {"Event", "Site", "Date", "Round", "White", "Black"};

std::string Tag(const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
}

const char* PlayerName(int side) {
    return options.bothSides || options.computerColor == side ? COMPUTER_NAME : PERSON_NAME;
}

std::string OwnRoster(const std::string& date) {
    return Tag("Event", "Casual game") + Tag("Site", UNKNOWN) + Tag("Date", date) + Tag("Round", "-") +
           Tag("White", PlayerName(WHITE)) + Tag("Black", PlayerName(BLACK));
}

bool IsWrittenFirst(const std::string& name) {
    for (const char* roster : ROSTER)
        if (name == roster) return true;
    return name == "Result";
}

// The roster as read, with the unknown value for a tag the game lacks.
std::string ReadRoster(const ReadGame& game) {
    std::string text;
    for (const char* name : ROSTER) {
        const PgnTag* found = nullptr;
        for (const PgnTag& tag : game.tags)
            if (!found && tag.name == name) found = &tag;
        text += Tag(name, found ? found->value : std::string(name) == "Date" ? UNKNOWN_DATE : UNKNOWN);
    }
    return text;
}

// The tags read besides the roster, in their order. The start position and
// the count of half-moves are written from the game itself, and how the game
// ended only while it is the game read: it may have been played on or taken
// back since.
std::string OtherReadTags(const ReadGameMatch& read) {
    std::string text;
    for (const PgnTag& tag : read.game->tags) {
        if (IsWrittenFirst(tag.name) || tag.name == "SetUp" || tag.name == "FEN") continue;
        if (tag.name == "Termination" && (!read.whole || VerdictTermination(gameVerdict))) continue;
        text += Tag(tag.name, tag.name == "PlyCount" ? std::to_string(gameRecord.moves) : tag.value);
    }
    return text;
}

// The verdict's result (a flag, a resignation, a draw agreed), else the
// board's when the game is over there, else the one read while
// the game is as read, else an unfinished game's.
std::string Result(Position& pos, const ReadGameMatch& read) {
    const GameRecord& record = gameRecord;
    if (const char* verdict = VerdictResult(gameVerdict)) return verdict;
    if (record.moves == pos.movesPlayed) {
        const GameEnding ending = EndingOf(pos, record.side);
        if (ending == GameEnding::CHECKMATE) return record.side == WHITE ? RESULT_BLACK_WINS : RESULT_WHITE_WINS;
        if (ending != GameEnding::NONE) return RESULT_DRAW;
    }
    return read.whole ? read.game->result : RESULT_OPEN;
}

// The clock the game is played with, as the tag writes it.
std::string OwnTimeControl() {
    char text[24];
    FormatTimeControl(CurrentTimeControl(), text, sizeof text);
    return text;
}

// Adds a token to the movetext, starting a new line where it would not fit.
void Append(std::string& text, size_t& lineLength, const std::string& token) {
    if (lineLength > 0 && lineLength + 1 + token.size() > LINE_LIMIT) {
        text += '\n';
        lineLength = 0;
    }
    if (lineLength > 0) {
        text += ' ';
        lineLength++;
    }
    text += token;
    lineLength += token.size();
}

// Adds the comments and NAGs of one place, a comment word by word so that
// long comments wrap; true when a comment was among them.
bool AppendNotes(std::string& text, size_t& lineLength, const PgnNotes& notes) {
    bool comment = false;
    for (const std::string& note : notes) {
        comment = comment || note[0] != '$';
        if (note[0] != '{') {
            Append(text, lineLength, note);
            // A ";" comment runs to the end of its line.
            if (note[0] == ';') {
                text += '\n';
                lineLength = 0;
            }
            continue;
        }
        std::istringstream in(note.substr(1, note.size() - 2));
        std::string word, next;
        std::string token = "{";
        if (!(in >> word)) {
            Append(text, lineLength, "{}");
            continue;
        }
        for (; in >> next; word = next) {
            Append(text, lineLength, token + word);
            token.clear();
        }
        Append(text, lineLength, token + word + "}");
    }
    return comment;
}
}  // namespace

std::string GamePgn(Position& pos, const std::string& date) {
    ReplayGame(pos);
    const GameRecord& record = gameRecord;
    const ReadGameMatch read = MatchReadGame(pos);
    const std::string result = Result(pos, read);
    std::string text = read.game ? ReadRoster(*read.game) : OwnRoster(date);
    text += Tag("Result", result);
    if (!StartsFromInitialPosition()) text += Tag("SetUp", "1") + Tag("FEN", StartFen(pos));
    // A game read keeps the tags it was read with.
    if (options.tcOn && !read.game) text += Tag("TimeControl", OwnTimeControl());
    if (const char* termination = VerdictTermination(gameVerdict)) text += Tag("Termination", termination);
    if (read.game) text += OtherReadTags(read);
    text += '\n';

    // The analysis's notes join those read wherever it holds.
    const GameAnalysis analysis = MatchGameAnalysis(pos);
    const PgnNotes none;
    size_t lineLength = 0;
    const PgnNotes& startNotes = read.game ? read.game->notes[0] : none;
    bool afterComment = AppendNotes(
        text, lineLength, analysis.Positions() > 0 ? AnnotatedNotes(startNotes, analysis, 0, WHITE, 0) : startNotes);
    const int firstBlack = record.startSide == BLACK ? 1 : 0;
    for (int i = 0; i < record.moves; i++) {
        const int number = record.startFullmove + (i + firstBlack) / 2;
        const bool whiteMoves = (i + firstBlack) % 2 == 0;
        std::string token;
        if (whiteMoves)
            token = std::to_string(number) + ". ";
        else if (i == 0 || afterComment)
            token = std::to_string(number) + "... ";
        Append(text, lineLength, token + record.san[i]);
        const PgnNotes& notes = i < read.plies ? read.game->notes[i + 1] : none;
        const bool annotated = i + 1 < analysis.Positions();
        afterComment =
            AppendNotes(text, lineLength,
                        annotated ? AnnotatedNotes(notes, analysis, i + 1, whiteMoves ? WHITE : BLACK, number) : notes);
    }
    Append(text, lineLength, result);
    return text + "\n";
}

std::string TodayPgnDate() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) return UNKNOWN_DATE;
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", local);
    return text;
}
