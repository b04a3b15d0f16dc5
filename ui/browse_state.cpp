/*
 * Holds the browsing state, which starts at the game as it stands.
 */
#include "browse_state.h"

int browsedPly = -1;
Position browsedPosition;
