#include "pgn_write.h"

#include <ctime>

#include "../engine/position/options.h"
#include "fen_write.h"
#include "game_moves.h"

namespace {
constexpr size_t LINE_LIMIT = 80;
constexpr const char* COMPUTER_NAME = "Chess";
constexpr const char* PERSON_NAME = "Player";

std::string Tag(const char* name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return std::string("[") + name + " \"" + escaped + "\"]\n";
}

const char* PlayerName(int side) {
    return options.bothSides || options.computerColor == side ? COMPUTER_NAME : PERSON_NAME;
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
}  // namespace

std::string GamePgn(const std::string& date) {
    ReplayGame();
    const GameRecord& record = gameRecord;
    std::string text = Tag("Event", "Casual game") + Tag("Site", "?") + Tag("Date", date) + Tag("Round", "-") +
                       Tag("White", PlayerName(WHITE)) + Tag("Black", PlayerName(BLACK)) + Tag("Result", record.result);
    if (!StartsFromInitialPosition()) text += Tag("SetUp", "1") + Tag("FEN", StartFen());
    text += '\n';

    size_t lineLength = 0;
    const int firstBlack = record.startSide == BLACK ? 1 : 0;
    for (int i = 0; i < record.moves; i++) {
        const int number = record.startFullmove + (i + firstBlack) / 2;
        const bool whiteMoves = (i + firstBlack) % 2 == 0;
        std::string token;
        if (whiteMoves)
            token = std::to_string(number) + ". ";
        else if (i == 0)
            token = std::to_string(number) + "... ";
        Append(text, lineLength, token + record.san[i]);
    }
    Append(text, lineLength, record.result);
    return text + "\n";
}

std::string TodayPgnDate() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) return "????.??.??";
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", local);
    return text;
}
