// Games read from PGN and positions from FEN onto the engine's board.
#pragma once

#include <string>
#include <vector>

// The first game of a PGN text: its FEN tag (empty when none) and the moves
// of its main line, comments, variations, NAGs and move numbers left out.
struct PgnGame {
    std::string fen;
    std::vector<std::string> moves;
    std::string result;
};

// Parses the first game of the text; returns 0 with the reason in error.
int ParsePgn(const std::string& text, PgnGame& game, std::string& error);

// Replaces the game by the first game of the PGN text: the user plays the
// side to move, which is returned. Returns -1 with the reason, naming the
// move that failed, and with everything as it was, when the text cannot be
// read as a game.
int LoadPgnGame(const std::string& text, std::string& error);

// Replaces the game by the position of a FEN text, as LoadPgnGame does.
int LoadFenGame(const std::string& text, std::string& error);

// Whether a text is a FEN position rather than a PGN game.
int IsFenText(const std::string& text);
