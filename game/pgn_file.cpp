/*
 * Moves one game between the board and a file on disk. Saving writes the text GamePgn builds.
 * Loading reads the bytes, narrows them to one game when a picker chooses among several, and hands
 * them to LoadPgnGame; a failure at any stage leaves its reason in error for one shared warning.
 */
#include "pgn_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "pgn_read.h"
#include "pgn_write.h"

namespace {
// Larger than any game the Game List holds, with comments.
constexpr long PGN_FILE_LIMIT = 16L * 1024 * 1024;
}  // namespace

void SavePgnFile(Position& pos, WindowHandle window, const char* fileName) {
    const std::string text = GamePgn(pos, TodayPgnDate());
    std::FILE* file = OpenNamedFile(fileName, "w");
    if (!file) {
        WarnBox(window, "Not saved");
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the test so the file is closed even after a short write, and its
    // result counts because buffered text may fail to reach the disk only then.
    if (std::fclose(file) != 0 || !written) WarnBox(window, "Not saved");
}

int LoadPgnFile(Position& pos, WindowHandle window, const char* fileName, PgnGamePicker pickGame) {
    std::string text, error;
    std::FILE* file = OpenNamedFile(fileName, "rb");
    if (!file) {
        error = "the file cannot be opened";
    } else {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            text.append(buffer, n);
            // Stops at most one buffer past the limit; a file of exactly 16777216 bytes still
            // loads.
            if (static_cast<long>(text.size()) > PGN_FILE_LIMIT) break;
        }
        std::fclose(file);
        if (static_cast<long>(text.size()) > PGN_FILE_LIMIT) error = "the file is too large";
    }
    if (error.empty()) {
        const std::vector<PgnGameTags> games = ScanPgnGames(text);
        if (games.size() > 1 && pickGame) {
            const int chosen = pickGame(window, games);
            // Nothing has touched pos yet, so a cancelled choice leaves the game alone.
            if (chosen < 0 || chosen >= static_cast<int>(games.size())) return 0;
            text = text.substr(games[chosen].begin, games[chosen].end - games[chosen].begin);
        }
    }
    // LoadPgnGame returns the side to move, or -1 with error filled.
    if (error.empty() && LoadPgnGame(pos, text, error) >= 0) {
        RefreshBoard(window, 0, 0, 1, 0);
        return 1;
    }
    WarnBox(window, ("This game cannot be read: " + error + ".").c_str());
    return 0;
}

int IsPgnFileName(const char* fileName) {
    const size_t length = std::strlen(fileName);
    // Keeps tail from pointing before the name.
    if (length < 4) return 0;
    const char* tail = fileName + length - 4;
    return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'g' &&
           std::tolower(static_cast<unsigned char>(tail[3])) == 'n';
}
