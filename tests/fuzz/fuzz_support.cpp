/*
 * Gives the harnesses one engine per process, one temporary folder and a way to stop on a failed
 * check. Starting the engine asks for the folder and passes it on as the program folder, so input
 * files are written beside what the engine takes for its program. Failed checks here end in
 * Require, which aborts the process.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/tables.h"
#include "headless/headless.h"
#include "test_support.h"
#include "engine/startup.h"

namespace {
TempFolder folder;
std::string folderPath;
}  // namespace

void StartEngineOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    // No book beside the harness: the book harness puts its own there.
    SetHeadlessProgramFolder(FuzzFolder().c_str());
    Require(EngineStartup(nullptr) == 0, "engine start-up");
}

const std::string& FuzzFolder() {
    // The built path ends in a slash and so is not empty, which lets emptiness mark the first
    // call.
    if (folderPath.empty()) folderPath = folder.Folder() + "/";
    return folderPath;
}

std::string WriteInputFile(const uint8_t* data, size_t size, const char* name) {
    const std::string path = FuzzFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, "writing the input file");
    // An empty input passes: zero bytes written equals a size of zero, and an empty file is left.
    Require(std::fwrite(data, 1, size, file) == size, "writing the input file");
    std::fclose(file);
    return path;
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

void RequireSoundPosition() {
    Require(PositionIsConsistent(gamePosition), "derived state agrees with the board");
    Require(NoPawnOnAnEndRank(gamePosition), "no pawn on the first or last rank");
    for (int s = 0; s < 64; s++) Require(gamePosition.squareMoveCount[s] >= 0, "square counts not below zero");
}
