// Games read from PGN and positions from FEN onto the engine's board.
#pragma once

#include <string>
#include <vector>

#include "../engine/position/position.h"
#include "pgn_notes.h"

// The first game of a PGN text: its FEN tag (empty when none), the moves of
// its main line and what it says besides them (its notes have one place
// more than its moves); variations, move numbers and "e.p." are left out.
struct PgnGame {
    std::string fen;
    std::vector<std::string> moves;
    ReadGame read;
    // Beside each place of the notes, the first move of the first variation
    // there ("" for none): an analysis's better move.
    std::vector<std::string> variationMoves;
};

// Parses the first game of the text; returns 0 with the reason in error.
int ParsePgn(const std::string& text, PgnGame& game, std::string& error);

// Replaces the game by the first game of the PGN text, keeping what it says
// besides its moves: the user plays the side to move, which is returned. Returns -1 with the reason, naming the
// move that failed, and with everything as it was, when the text cannot be
// read as a game.
int LoadPgnGame(Position& pos, const std::string& text, std::string& error);

// Replaces the game by the position of a FEN text, as LoadPgnGame does.
int LoadFenGame(Position& pos, const std::string& text, std::string& error);

// Whether a text is a FEN position rather than a PGN game.
int IsFenText(const std::string& text);
