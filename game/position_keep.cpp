/*
 * One static copy and a depth counter serve nested calls: only the outermost pair copies a
 * position.
 */
#include "position_keep.h"

namespace {
Position kept;
int keepDepth = 0;
}  // namespace

void KeepPosition(const Position& pos) {
    if (keepDepth++ > 0) return;
    kept = pos;
}

void RestorePosition(Position& pos) {
    if (keepDepth == 0 || --keepDepth > 0) return;
    pos = kept;
}

void DropKeptPosition() {
    if (keepDepth > 0) keepDepth--;
}
