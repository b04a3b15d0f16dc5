#include "ttable.h"

#include <cstdlib>

#include "../position/board.h"
#include "../position/options.h"

TTEntry* ttable;
int ttEntries = TT_ENTRIES;

namespace {
inline TTEntry* SideTable(int side) { return ttable + (side == BLACK ? ttEntries : 0); }
inline int SlotMask() { return ttEntries - 1; }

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
// The current position's slot, or where the probing gave up.
const TTEntry& FindEntry(const Position& pos, int side) {
    const TTEntry* table = SideTable(side);
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(SlotMask()));
    for (int probe = 0; table[slot].lock != pos.positionLock && probe < options.probeLimit; probe++)
        slot = (slot + 1) & SlotMask();
    return table[slot];
}
}  // namespace

int LookUpPosition(const Position& pos, int side, int ply, int depth, int& alpha, int& beta, int& score, Move& move) {
    const TTEntry& entry = FindEntry(pos, side);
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

Move StoredMove(const Position& pos, int side) {
    if (!options.hashOn) return NO_MOVE;
    const TTEntry& entry = FindEntry(pos, side);
    return entry.lock == pos.positionLock && entry.depth > 0 ? entry.move : NO_MOVE;
}

void StorePosition(const Position& pos, int side, int ply, int score, int depth, int alpha, int beta, int move) {
    TTEntry* table = SideTable(side);
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(SlotMask()));
    for (int probe = 0; table[slot].lock != pos.positionLock && table[slot].depth > depth && probe < options.probeLimit;
         probe++)
        slot = (slot + 1) & SlotMask();
    TTEntry& entry = table[slot];
    if (entry.lock == pos.positionLock && entry.depth > depth) return;

    entry.lock = pos.positionLock;
    entry.depth = static_cast<uint8_t>(depth);
    entry.score = ScoreToTable(score, ply);
    entry.move = move;
    entry.bound = score < alpha ? TT_UPPER : score > beta ? TT_LOWER : TT_EXACT;
}

// Stored one deeper than searched, so that an emptied slot (depth 0) is
// never taken for a quiescence node.
int ProbeBound(const Position& pos, int side, int ply, TTEntry& entry) {
    const TTEntry& found = FindEntry(pos, side);
    if (found.lock != pos.positionLock || found.depth == 0) return 0;
    entry = found;
    entry.depth = static_cast<uint8_t>(found.depth - 1);
    entry.score = ScoreFromTable(found.score, ply);
    return 1;
}

// Of the probed slots, the position's own or else the shallowest is taken;
// the position's own keeps a deeper result unless this one is exact.
void StoreBound(const Position& pos, int side, int ply, int score, int depth, int bound, Move move) {
    TTEntry* table = SideTable(side);
    int slot = static_cast<int>(pos.positionKey & static_cast<uint32_t>(SlotMask()));
    TTEntry* target = &table[slot];
    for (int probe = 0; probe < options.probeLimit; probe++) {
        slot = (slot + 1) & SlotMask();
        if (target->lock == pos.positionLock) break;
        if (table[slot].lock == pos.positionLock || table[slot].depth < target->depth) target = &table[slot];
    }
    const int stored = depth + 1;
    // An emptied slot keeps its lock and move, which belong to no search now.
    const bool own = target->lock == pos.positionLock && target->depth > 0;
    if (own && target->depth > stored && bound != TT_EXACT) return;
    if (move != NO_MOVE || !own) target->move = move;
    target->lock = pos.positionLock;
    target->depth = static_cast<uint8_t>(stored);
    target->score = ScoreToTable(score, ply);
    target->bound = static_cast<uint8_t>(bound);
}

void ClearTTable() {
    if (!options.hashOn) return;
    for (int i = 0; i < 2 * ttEntries; i++) ttable[i].depth = 0;
}

int ResizeTTable(int mebibytes) {
    const uint64_t bytes = static_cast<uint64_t>(mebibytes) << 20;
    int entries = 1;
    while (static_cast<uint64_t>(entries) * 2 * 2 * sizeof(TTEntry) <= bytes && entries < TT_MAX_ENTRIES) entries *= 2;
    TTEntry* block = static_cast<TTEntry*>(std::calloc(2 * static_cast<size_t>(entries), sizeof(TTEntry)));
    if (!block) return 0;
    std::free(ttable);
    ttable = block;
    ttEntries = entries;
    return 1;
}
