#include "mate_table.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Only a bishop on dark squares is stored: mirroring the files turns a
// light-squared bishop's position into one of these, with the same answer.
constexpr int BISHOP_SQUARES = 32;
// A group is one placement of the strong side's three pieces; within it
// the lone king's 64 squares are one bitboard, so each step of the
// analysis is a few word operations per group instead of a memory access
// per position.
constexpr int GROUPS = 64 * 64 * BISHOP_SQUARES;
constexpr int POSITIONS = GROUPS * 64;

// Plies to mate + 1, 0 while not shown won, by the side to move.
struct Tables {
    std::vector<uint8_t> strong;
    std::vector<uint8_t> lone;
};

// The build runs once per process, on a thread of its own, and the tables are
// never destroyed: the process may end while the build is still running.
struct Build {
    std::mutex lock;
    std::condition_variable finished;
    bool started = false;
    bool done = false;
    Tables tables;
};
Build& build = *new Build;
// Set once the tables are complete (never when the memory was refused).
std::atomic<bool> built{false};
// Whether this search reads the tables: chosen at the root, so that a build
// finishing midway cannot change the scores of a search already running.
// Searches on other threads may choose at the same time.
std::atomic<int> inUse{0};

using Squares = uint64_t;

constexpr int KING_STEPS[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int KNIGHT_JUMPS[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int DIAGONALS[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

constexpr Squares Bit(int square) { return Squares{1} << square; }

// The square a step away, or -1 off the board.
int Step(int square, const int (&step)[2]) {
    const int file = (square & 7) + step[0];
    const int rank = (square >> 3) + step[1];
    return file < 0 || file > 7 || rank < 0 || rank > 7 ? -1 : rank * 8 + file;
}

template <int N> Squares Reach(int square, const int (&steps)[N][2]) {
    Squares reach = 0;
    for (const auto& step : steps)
        if (Step(square, step) >= 0) reach |= Bit(Step(square, step));
    return reach;
}

// Stopped by the pieces in blockers, which it does reach.
Squares BishopReach(int square, Squares blockers) {
    Squares reach = 0;
    for (const auto& diagonal : DIAGONALS)
        for (int s = Step(square, diagonal); s >= 0; s = Step(s, diagonal)) {
            reach |= Bit(s);
            if (blockers & Bit(s)) break;
        }
    return reach;
}

// Every square a king step from one of these.
Squares Spread(Squares squares) {
    constexpr Squares NOT_A = ~0x0101010101010101ULL;
    constexpr Squares NOT_H = ~0x8080808080808080ULL;
    const Squares sideways = ((squares << 1) & NOT_A) | ((squares >> 1) & NOT_H);
    const Squares row = squares | sideways;
    return sideways | (row << 8) | (row >> 8);
}

int DarkSquare(int index) { return 2 * index + ((index >> 2) & 1); }

int Group(int king, int bishop, int knight) { return (king * 64 + knight) * BISHOP_SQUARES + (bishop >> 1); }

// What the lone king may do against one placement of the three pieces.
struct GroupSquares {
    Squares legal;  // lone-king squares of a legal position, lone king to move
    Squares checked;  // of those, the ones in check
    Squares targets;  // squares it may move to, taking an unguarded piece too
};

GroupSquares Analyse(int king, int bishop, int knight) {
    const Squares kingZone = Reach(king, KING_STEPS) | Bit(king);
    const Squares knightReach = Reach(knight, KNIGHT_JUMPS);
    const Squares bishopReach = BishopReach(bishop, Bit(king) | Bit(knight));
    const Squares pieces = Bit(king) | Bit(bishop) | Bit(knight);
    GroupSquares g;
    g.legal = ~(kingZone | pieces);
    g.checked = g.legal & (knightReach | bishopReach);
    g.targets = ~(kingZone | pieces | knightReach | bishopReach);
    if (!(knightReach & Bit(bishop))) g.targets |= Bit(bishop);
    if (!(BishopReach(bishop, Bit(king)) & Bit(knight))) g.targets |= Bit(knight);
    g.targets &= ~kingZone;
    return g;
}

void Record(std::vector<uint8_t>& table, int group, Squares squares, int plies) {
    for (; squares; squares &= squares - 1)
        table[group * 64 + __builtin_ctzll(squares)] = static_cast<uint8_t>(plies + 1);
}

// The strong side's moves out of a group into another, with the lone-king
// squares that would block them (the landing square, a bishop's path).
template <typename Visit> void ForEachStrongMove(int king, int bishop, int knight, Visit visit) {
    const Squares own = Bit(king) | Bit(bishop) | Bit(knight);
    for (const auto& step : KING_STEPS) {
        const int to = Step(king, step);
        if (to >= 0 && !(own & Bit(to))) visit(Group(to, bishop, knight), Bit(to));
    }
    for (const auto& jump : KNIGHT_JUMPS) {
        const int to = Step(knight, jump);
        if (to >= 0 && !(own & Bit(to))) visit(Group(king, bishop, to), Bit(to));
    }
    for (const auto& diagonal : DIAGONALS) {
        Squares path = 0;
        for (int to = Step(bishop, diagonal); to >= 0 && !(own & Bit(to)); to = Step(to, diagonal)) {
            path |= Bit(to);
            visit(Group(king, to, knight), path);
        }
    }
}

void Solve(std::vector<uint8_t>& strongTable, std::vector<uint8_t>& loneTable) {
    strongTable.assign(POSITIONS, 0);
    loneTable.assign(POSITIONS, 0);
    std::vector<GroupSquares> groups(GROUPS);
    std::vector<Squares> won(GROUPS, 0);
    std::vector<Squares> lost(GROUPS, 0);
    std::vector<Squares> newlyLost(GROUPS, 0);
    for (int king = 0; king < 64; ++king)
        for (int knight = 0; knight < 64; ++knight)
            for (int b = 0; b < BISHOP_SQUARES; ++b) {
                const int bishop = DarkSquare(b);
                if (king == knight || king == bishop || knight == bishop) continue;
                groups[Group(king, bishop, knight)] = Analyse(king, bishop, knight);
            }

    for (int plies = 0;; plies += 2) {
        bool any = false;
        for (int g = 0; g < GROUPS; ++g) {
            const GroupSquares& s = groups[g];
            const Squares escapes = Spread(s.targets & ~won[g]);
            const Squares movable = Spread(s.targets);
            newlyLost[g] = s.legal & ~lost[g] & ~escapes & (s.checked | movable);
            if (newlyLost[g]) {
                lost[g] |= newlyLost[g];
                Record(loneTable, g, newlyLost[g], plies);
                any = true;
            }
        }
        if (!any) break;
        for (int king = 0; king < 64; ++king)
            for (int knight = 0; knight < 64; ++knight)
                for (int b = 0; b < BISHOP_SQUARES; ++b) {
                    const int bishop = DarkSquare(b);
                    const int g = Group(king, bishop, knight);
                    const Squares open = groups[g].legal & ~groups[g].checked & ~won[g];
                    if (!open) continue;
                    Squares reached = 0;
                    ForEachStrongMove(king, bishop, knight,
                                      [&](int to, Squares blocking) { reached |= newlyLost[to] & ~blocking; });
                    reached &= open;
                    won[g] |= reached;
                    Record(strongTable, g, reached, plies + 1);
                }
    }
}

bool LightSquare(int square) { return (((square >> 3) + (square & 7)) & 1) != 0; }

void RunBuild() {
    Tables tables;
    // Without the memory the evaluation keeps its own rule for the ending.
    bool solved = true;
    try {
        Solve(tables.strong, tables.lone);
    } catch (const std::bad_alloc&) {
        solved = false;
    }
    const std::lock_guard<std::mutex> hold(build.lock);
    if (solved) build.tables = std::move(tables);
    build.done = true;
    built.store(solved, std::memory_order_release);
    build.finished.notify_all();
}

}  // namespace

void StartBishopKnightTable() {
    const std::lock_guard<std::mutex> hold(build.lock);
    if (build.started) return;
    build.started = true;
    try {
        std::thread(RunBuild).detach();
    } catch (const std::system_error&) {
        // Without a thread the table is built where it is waited for.
        build.started = false;
    }
}

void WaitForBishopKnightTable() {
    StartBishopKnightTable();
    std::unique_lock<std::mutex> hold(build.lock);
    if (!build.started) {
        build.started = true;
        hold.unlock();
        RunBuild();
        hold.lock();
    }
    build.finished.wait(hold, [] { return build.done; });
}

void PrepareBishopKnightTable() {
    WaitForBishopKnightTable();
    UseBishopKnightTableIfBuilt();
}

void UseBishopKnightTableIfBuilt() { inUse.store(built.load(std::memory_order_acquire), std::memory_order_relaxed); }

int BishopKnightTableReady() { return inUse.load(std::memory_order_relaxed); }

int BishopKnightMateDistance(int strongToMove, int king, int bishop, int knight, int loneKing) {
    if (LightSquare(bishop)) {
        king ^= 7;
        bishop ^= 7;
        knight ^= 7;
        loneKing ^= 7;
    }
    const int index = Group(king, bishop, knight) * 64 + loneKing;
    const uint8_t entry = strongToMove ? build.tables.strong[index] : build.tables.lone[index];
    return entry != 0 ? entry - 1 : MATE_TABLE_DRAW;
}
