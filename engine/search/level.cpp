/*
 * Maps one level number onto two settings, the selective search switch and the strength rating,
 * and back.
 */
#include "level.h"

#include "selective.h"
#include "strength.h"

int CurrentLevel() { return selectiveSearchOn && strengthRating == FULL_STRENGTH ? MASTER_LEVEL : strengthRating; }

void SetLevel(int level) {
    selectiveSearchOn = level == MASTER_LEVEL;
    SetStrengthRating(level == MASTER_LEVEL ? FULL_STRENGTH : level);
}
