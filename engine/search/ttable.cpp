#include "ttable.h"

#include <cstdlib>

#include "../frontend.h"
#include "../position/board.h"

TranspositionTable gameTable;

namespace {
// Above this a score is a mate, counted in plies from the root. The table
// keeps mates counted from the node itself, so that a position reached at
// another ply still scores its mate at the right distance.

int ScoreToTable(int score, int ply) {
    if (score > SCORE_MATE_BOUND) return score + ply;
    if (score < -SCORE_MATE_BOUND) return score - ply;
    return score;
}

int ScoreFromTable(int score, int ply) {
    if (score > SCORE_MATE_BOUND) return score - ply;
    if (score < -SCORE_MATE_BOUND) return score + ply;
    return score;
}

constexpr int SCORE_SHIFT = 16;
constexpr int BOUND_SHIFT = 32;
constexpr int DEPTH_SHIFT = 40;
constexpr int LOCK_BITS = 32;
constexpr uint64_t FIELD_MASK = 0xFFFF;
constexpr uint64_t BYTE_MASK = 0xFF;
// Slots of each side looked at for the table's fullness: a thousand in all.
constexpr int FULLNESS_SAMPLE = 500;
constexpr int PER_MILLE = 1000;
}  // namespace

TranspositionTable::~TranspositionTable() { Release(); }

void TranspositionTable::Adopt(void* block, int slotsPerSide) {
    std::free(slots);
    slots = static_cast<TTSlot*>(block);
    entries = slotsPerSide;
}

void TranspositionTable::Release() {
    std::free(slots);
    slots = nullptr;
}

// Relaxed order: a slot carries no other memory with it, and the check word
// tells a whole entry from a torn one.
TTEntry TranspositionTable::Read(int side, int slot) const {
    const TTSlot& held = slots[(side == BLACK ? entries : 0) + slot];
    const uint64_t data = held.data.load(std::memory_order_relaxed);
    const uint64_t lock = data ^ held.check.load(std::memory_order_relaxed);
    // A torn slot's lock has bits no lock has; it matches no position.
    return TTEntry{lock >> LOCK_BITS ? 0u : static_cast<uint32_t>(lock), static_cast<int32_t>(data & FIELD_MASK),
                   static_cast<uint8_t>(data >> BOUND_SHIFT & BYTE_MASK),
                   static_cast<uint8_t>(data >> DEPTH_SHIFT & BYTE_MASK),
                   static_cast<int16_t>(data >> SCORE_SHIFT & FIELD_MASK)};
}

void TranspositionTable::Write(int side, int slot, const TTEntry& entry) {
    TTSlot& held = slots[(side == BLACK ? entries : 0) + slot];
    const uint64_t data = (static_cast<uint64_t>(entry.move) & FIELD_MASK) |
                          static_cast<uint64_t>(static_cast<uint16_t>(entry.score)) << SCORE_SHIFT |
                          static_cast<uint64_t>(entry.bound) << BOUND_SHIFT |
                          static_cast<uint64_t>(entry.depth) << DEPTH_SHIFT;
    held.data.store(data, std::memory_order_relaxed);
    held.check.store(data ^ entry.lock, std::memory_order_relaxed);
}

// The current position's slot, or where the probing gave up.
int TranspositionTable::FindSlot(const Position& pos, int side) const {
    const int mask = entries - 1;
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(mask));
    for (int probe = 0; Read(side, slot).lock != pos.positionLock && probe < probeLimit; probe++)
        slot = (slot + 1) & mask;
    return slot;
}

int TranspositionTable::Probe(const Position& pos, int side, int ply, int depth, int& alpha, int& beta, int& score,
                              Move& move) const {
    const TTEntry entry = Read(side, FindSlot(pos, side));
    if (entry.depth < depth || entry.lock != pos.positionLock) return 0;

    move = entry.move;
    const int stored = ScoreFromTable(entry.score, ply);
    if (entry.bound & TT_EXACT) {
        score = stored;
        beta = EXACT_HIT;
    } else if ((entry.bound & TT_LOWER) && stored > alpha) {
        alpha = stored - 1;
    }
    return 1;
}

Move TranspositionTable::StoredMove(const Position& pos, int side) const {
    if (!hashOn) return NO_MOVE;
    const TTEntry entry = Read(side, FindSlot(pos, side));
    return entry.lock == pos.positionLock && entry.depth > 0 ? entry.move : NO_MOVE;
}

void TranspositionTable::Store(const Position& pos, int side, int ply, int score, int depth, int alpha, int beta,
                               int move) {
    const int mask = entries - 1;
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(mask));
    TTEntry held = Read(side, slot);
    for (int probe = 0; held.lock != pos.positionLock && held.depth > depth && probe < probeLimit; probe++) {
        slot = (slot + 1) & mask;
        held = Read(side, slot);
    }
    if (held.lock == pos.positionLock && held.depth > depth) return;

    const int bound = score < alpha ? TT_UPPER : score > beta ? TT_LOWER : TT_EXACT;
    Write(side, slot,
          TTEntry{pos.positionLock, move, static_cast<uint8_t>(bound), static_cast<uint8_t>(depth),
                  ScoreToTable(score, ply)});
}

// Stored one deeper than searched, so that a cleared slot (depth 0) is never
// taken for a quiescence node.
int TranspositionTable::ProbeBound(const Position& pos, int side, int ply, TTEntry& entry) const {
    const TTEntry found = Read(side, FindSlot(pos, side));
    if (found.lock != pos.positionLock || found.depth == 0) return 0;
    entry = found;
    entry.depth = static_cast<uint8_t>(found.depth - 1);
    entry.score = ScoreFromTable(found.score, ply);
    return 1;
}

// Of the probed slots, the position's own or else the first of the
// shallowest is taken; the position's own keeps a deeper result unless this
// one is exact. A cleared slot keeps its lock and move, which belong to no
// search now: it counts as empty, so that what a search stores never
// depends on the searches before the clearing.
void TranspositionTable::StoreBound(const Position& pos, int side, int ply, int score, int depth, int bound,
                                    Move move) {
    const auto owns = [&pos](const TTEntry& entry) { return entry.lock == pos.positionLock && entry.depth > 0; };
    const int mask = entries - 1;
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(mask));
    int target = slot;
    TTEntry held = Read(side, slot);
    for (int probe = 0; probe < probeLimit && !owns(held); probe++) {
        slot = (slot + 1) & mask;
        const TTEntry next = Read(side, slot);
        if (owns(next) || next.depth < held.depth) {
            target = slot;
            held = next;
        }
    }
    const int stored = depth + 1;
    const bool own = owns(held);
    if (own && held.depth > stored && bound != TT_EXACT) return;
    Write(side, target,
          TTEntry{pos.positionLock, move != NO_MOVE || !own ? move : held.move, static_cast<uint8_t>(bound),
                  static_cast<uint8_t>(stored), ScoreToTable(score, ply)});
}

void TranspositionTable::Clear() {
    if (!hashOn) return;
    // Only the depths: a cleared slot keeps its lock and move, which no
    // look-up reads at depth 0 but the probing still passes by.
    for (int side = WHITE; side <= BLACK; side++)
        for (int slot = 0; slot < entries; slot++) {
            TTEntry entry = Read(side, slot);
            entry.depth = 0;
            Write(side, slot, entry);
        }
}

// A cleared slot (depth 0) is an empty one.
int TranspositionTable::UsedPerMille() const {
    if (!slots) return 0;
    const int sample = entries < FULLNESS_SAMPLE ? entries : FULLNESS_SAMPLE;
    int used = 0;
    for (int side = WHITE; side <= BLACK; side++)
        for (int slot = 0; slot < sample; slot++) used += Read(side, slot).depth > 0;
    return used * PER_MILLE / (2 * sample);
}

int TranspositionTable::Resize(int mebibytes) {
    const uint64_t bytes = static_cast<uint64_t>(mebibytes) << 20;
    int slotsPerSide = 1;
    while (static_cast<uint64_t>(slotsPerSide) * 2 * 2 * TT_SLOT_BYTES <= bytes && slotsPerSide < TT_MAX_ENTRIES)
        slotsPerSide *= 2;
    const size_t slotCount = 2 * static_cast<size_t>(slotsPerSide);
    void* block = std::calloc(slotCount, TT_SLOT_BYTES);
    if (!block) return 0;
    AdviseLargePages(block, slotCount * TT_SLOT_BYTES);
    Adopt(block, slotsPerSide);
    // Every page is written now, while no search runs: a zero-filled block
    // from the system is only mapped as it is first touched.
    for (size_t slot = 0; slot < slotCount; slot++) slots[slot].data.store(0, std::memory_order_relaxed);
    return 1;
}
