// A game's analysis as PGN carries it, the way lichess writes it: every move
// followed by its score, "{[%eval 0.35]}" (pawns from White's side) or
// "{[%eval #-3]}" (a mate in moves, Black mating), a marked move by its NAG
// ($6, $2, $4) and the engine's better move as a variation, "(5. Bxf7+)".
#pragma once

#include <string>
#include <vector>

#include "game_analysis.h"
#include "pgn_notes.h"

// The eval command of a score from White's side (the search's scale): "" for
// a position mated on the board, which needs none.
std::string EvalCommand(int whiteScore);
// The score of the first eval command in a note, sideToMove to move; false
// when the note holds none that reads.
bool ReadEvalCommand(const std::string& note, int sideToMove, int& whiteScore);

// The notes of place `position` (0 before the first move, i after ply i)
// written with the analysis: those read, their eval commands replaced by the
// analysis's score, the move's NAG unless a move NAG was read (an analysis
// read from the notes leaves them as read), and after a marked move its
// better move as a variation numbered fullmove (the move's own) for mover.
PgnNotes AnnotatedNotes(const PgnNotes& read, const GameAnalysis& analysis, int position, int mover, int fullmove);

// The analysis that a game read carries in its notes (one place more than
// its moves) and the first moves of the variations after them, for the game
// in gameRecord (ReplayGame first): false when no place holds an eval
// command. A place without one takes the score before it, the start the
// first one read; a move's judgement is its NAG's.
bool AnalysisFromNotes(Position& pos, const std::vector<PgnNotes>& notes,
                       const std::vector<std::string>& variationMoves, GameAnalysis& analysis);
