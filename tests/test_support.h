// Helpers shared by the test programs of every subsystem. Each program also
// links engine_environment.cpp, which starts the engine once for all its tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/position/board.h"
#include "engine/position/fen.h"

// The square of a name such as "e4", and back.
inline int Sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }
inline std::string SquareName(int s) {
    return std::string(1, static_cast<char>('a' + FileOf(s))) + static_cast<char>('1' + RankOf(s));
}

// The Move code of a coordinate text such as "e2e4", and back.
inline Move MoveOf(const char* text) { return MakeMove(Sq(text), Sq(text + 2)); }
inline std::string MoveName(Move move) { return SquareName(MoveFrom(move)) + SquareName(MoveTo(move)); }

// A temporary folder made on first use and removed, with all it holds, when
// the owner goes.
class TempFolder {
  public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    const std::string& Folder() {
        if (folder.empty()) {
            char pattern[] = "/tmp/chess-test-XXXXXX";
            const char* made = mkdtemp(pattern);
            folder = made ? made : "/tmp";
        }
        return folder;
    }
    std::string Path(const char* name) { return Folder() + "/" + name; }

  private:
    std::string folder;
};
