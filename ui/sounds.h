// The game's sounds, kept as WAVE resources and heard only with "&Tone" on.
#pragma once

enum class GameSound { MOVE, CAPTURE, CHECK, CASTLING, END, LOW_TIME };

// Starts sound and returns at once; false when Tone is off or it could not
// be played.
bool PlayGameSound(GameSound sound);
// The sound of the move just made in the game: the game's end, check,
// castling, a capture or a plain move, the first that holds.
void PlayMoveSound();
