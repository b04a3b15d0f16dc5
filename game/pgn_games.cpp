#include "pgn_games.h"

namespace {

// The value of a tag line `[Name "value"]`, with its escapes undone; false
// when the line is no tag.
bool ReadTag(const std::string& line, std::string& name, std::string& value) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '[') return false;
    const size_t nameBegin = ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '"') i++;
    name = line.substr(nameBegin, i - nameBegin);
    i = line.find('"', i);
    if (i == std::string::npos) return false;
    value.clear();
    for (i++; i < line.size() && line[i] != '"'; i++) {
        if (line[i] == '\\' && i + 1 < line.size()) i++;
        value += line[i];
    }
    return true;
}

void KeepTag(PgnGameTags& game, const std::string& name, const std::string& value) {
    if (name == "White") game.white = value;
    if (name == "Black") game.black = value;
    if (name == "Result") game.result = value;
    if (name == "Date") game.date = value;
    if (name == "Event") game.event = value;
}

// Whether a brace comment is still open after line, which began inside one
// when open was true (a ';' comment runs to the line's end).
bool CommentOpenAfter(const std::string& line, bool open) {
    for (char c : line) {
        if (open) {
            open = c != '}';
        } else if (c == '{') {
            open = true;
        } else if (c == ';') {
            break;
        }
    }
    return open;
}

}  // namespace

std::vector<PgnGameTags> ScanPgnGames(const std::string& text) {
    std::vector<PgnGameTags> games;
    bool inComment = false, movesSeen = false;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(begin, end - begin);
        std::string name, value;
        const bool blank = line.find_first_not_of(" \t\r\n") == std::string::npos;
        const bool escape = !line.empty() && line[0] == '%';
        if (!inComment && ReadTag(line, name, value)) {
            // A tag after moves starts the next game.
            if (games.empty() || movesSeen) games.push_back(PgnGameTags{begin, text.size(), {}, {}, {}, {}, {}});
            movesSeen = false;
            KeepTag(games.back(), name, value);
        } else if (!blank && !escape) {
            if (games.empty()) games.push_back(PgnGameTags{begin, text.size(), {}, {}, {}, {}, {}});
            movesSeen = true;
            inComment = CommentOpenAfter(line, inComment);
        }
        begin = end;
    }
    for (size_t i = 1; i < games.size(); i++) games[i - 1].end = games[i].begin;
    return games;
}
