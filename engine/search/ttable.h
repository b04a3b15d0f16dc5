// The transposition table: one object that several searches, on several
// threads, may read and write at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "../position/board.h"

// Handed back through beta by a look-up: the stored score is exact and final.
constexpr int EXACT_HIT = -20000;

constexpr int TT_EXACT = 1;
constexpr int TT_LOWER = 2;
constexpr int TT_UPPER = 4;
// Slots per side at start-up (the 2 MiB block), and the most a resize makes.
constexpr int TT_ENTRIES = 65536;
constexpr int TT_MAX_ENTRIES = 1 << 29;

// An entry as its slot holds it. Every score the search makes, mate scores
// moved by a ply included, fits 16 bits, and so does every move code.
struct TTEntry {
    uint32_t lock;
    int32_t move;
    uint8_t bound;
    uint8_t depth;
    int32_t score;
};

// One slot: the data word (move, score, bound, depth) and the position's lock
// mixed with it. A slot torn by two writers no longer matches any lock, so a
// reader sees a whole entry or none.
struct TTSlot {
    std::atomic<uint64_t> data;
    std::atomic<uint64_t> check;
};
constexpr std::size_t TT_SLOT_BYTES = sizeof(TTSlot);
static_assert(TT_SLOT_BYTES == 16, "two words a slot");

class TranspositionTable {
  public:
    TranspositionTable() = default;
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;
    ~TranspositionTable();

    // Takes over a zero-filled block of 2 * entries slots (entries a power of
    // two), WHITE's first; the block is released with std::free.
    void Adopt(void* block, int entries);
    // Frees the block; the table holds nothing until the next Adopt or Resize.
    void Release();
    bool Ready() const { return slots != nullptr; }
    int Entries() const { return entries; }

    // ply is the node's distance from the root, by which mate scores are
    // converted; a hit deep enough sets move to the stored one.
    int Probe(const Position& pos, int side, int ply, int depth, int& alpha, int& beta, int& score, Move& move) const;
    void Store(const Position& pos, int side, int ply, int score, int depth, int alpha, int beta, int move);
    // The selective search's use of the table: every bound is kept, the
    // deeper result preferred, quiescence nodes (depth 0) included. A hit
    // fills entry with the stored depth and a score converted to this ply.
    int ProbeBound(const Position& pos, int side, int ply, TTEntry& entry) const;
    void StoreBound(const Position& pos, int side, int ply, int score, int depth, int bound, Move move);
    // Asks the processor for the slots of the position's entry, so that a
    // probe after the node's evaluation finds them at hand.
    void Prefetch(const Position& pos, int side) const {
#if defined(__GNUC__)
        if (slots != nullptr)
            __builtin_prefetch(&slots[(side == BLACK ? entries : 0) + (pos.positionKey & (entries - 1))]);
#endif
    }
    // The move kept for the current position with side to move, or NO_MOVE.
    Move StoredMove(const Position& pos, int side) const;
    void Clear();
    // How full the table is, in thousandths: the share of used slots among
    // the first of each side's, a sample that costs a search nothing.
    int UsedPerMille() const;
    // Replaces the table by an empty one of the largest power of two of slots
    // that fits in the given MiB; returns 0 and keeps the old one when the
    // memory cannot be had.
    int Resize(int mebibytes);

    // Slot number of side's table, read whole or written whole.
    TTEntry Read(int side, int slot) const;
    void Write(int side, int slot, const TTEntry& entry);

    // Whether the searches use the table at all (the window's "Hash" switch;
    // a cleared table stays as it is while it is off), and how many slots past
    // its own a position's entry may be placed.
    int hashOn = 1;
    int probeLimit = 6;

  private:
    int FindSlot(const Position& pos, int side) const;

    TTSlot* slots = nullptr;
    int entries = TT_ENTRIES;
};

// The game's table, shared by the searches of both front ends.
extern TranspositionTable gameTable;
