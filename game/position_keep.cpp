#include "position_keep.h"

#include <cstring>

#include "../engine/position/board.h"
#include "../engine/position/movegen.h"

namespace {
struct KeptPosition {
    Position position;
    int plyStart[PLY_TABLE_SIZE + 1];
    Move preferredMoves[5];
    MoveNode tree[TREE_SIZE];
};

KeptPosition kept;
int keepDepth = 0;

template <typename T, size_t N> void Copy(T (&to)[N], const T (&from)[N]) { std::memcpy(to, from, sizeof to); }
}  // namespace

void KeepPosition(const Position& pos) {
    if (keepDepth++ > 0) return;
    kept.position = pos;
    Copy(kept.plyStart, plyStart);
    Copy(kept.preferredMoves, preferredMoves);
    std::memcpy(kept.tree, tree, sizeof kept.tree);
}

void RestorePosition(Position& pos) {
    if (keepDepth == 0 || --keepDepth > 0) return;
    pos = kept.position;
    Copy(plyStart, kept.plyStart);
    Copy(preferredMoves, kept.preferredMoves);
    std::memcpy(tree, kept.tree, sizeof kept.tree);
}

void DropKeptPosition() {
    if (keepDepth > 0) keepDepth--;
}
