// What a game read from PGN says besides its moves: its tags, the comments
// and NAGs of its main line and its result, kept to be written again while
// the game is the one read, also once it is taken back or played on.
#pragma once

#include <string>
#include <vector>

#include "../engine/position/position.h"

struct PgnTag {
    std::string name, value;
};

// The comments and NAGs at one place of the main line, in the order read: a
// NAG as "$n", a comment as "{text}" with its white space made single
// spaces, or as ";text" when its text holds a "}".
using PgnNotes = std::vector<std::string>;

struct ReadGame {
    // In the order read.
    std::vector<PgnTag> tags;
    // notes[0] before the first move, notes[i] after move i.
    std::vector<PgnNotes> notes;
    // As the moves end, or as the Result tag says when they end without
    // one; "*" when neither says.
    std::string result;
};

// Keeps what the game just read says; gameRecord holds that game replayed.
void KeepReadGame(Position& pos, ReadGame game);
// The game is no longer the one read: a new game, a set-up board, a pasted
// position or another kind of file.
void ForgetReadGame();

struct ReadGameMatch {
    // Null for a game played here.
    const ReadGame* game;
    // The record's first moves that are the moves read: their notes hold.
    int plies;
    // The record is the game as read, move for move.
    bool whole;
};

// What of the game read holds for gameRecord (after ReplayGame).
ReadGameMatch MatchReadGame(Position& pos);
