// The position score and the per-piece scorers.
#pragma once

#include "../position/position.h"

extern int hangingCount[2];

void EvaluatePosition(Position& pos, int side, int& score);
// One side has only its king and the other no pawns or no pieces, read from
// the material of the position as it stands (not as examined at the root).
int IsBareKingEnding(const Position& pos);
void EvaluateBareKingEnding(const Position& pos, int side, int& score);
int ScorePawnRace(const Position& pos, int side, int winner, int loser, int winnerKing, int loserKing, int square);
int ScoreBishopKnightMate(const Position& pos, int winner, int winnerKing, int loserKing);
// The winner has a bishop and a knight, the loser its king alone.
int IsBishopKnightEnding(const Position& pos, int winner);

int ScorePawn(const Position& pos, int square, int side);
int ScoreKnight(const Position& pos, int square, int side);
int ScoreBishop(const Position& pos, int square, int side);
int ScoreRook(const Position& pos, int square, int side);
int ScoreQueen(const Position& pos, int square, int side);
int ScoreKing(const Position& pos, int square, int side);
void ScanSliderRays(const Position& pos, int square, int& score, int& mobility);
void ApplyHangingRule(const Position& pos, int square, int& score, int threshold, int level);
// The hanging penalty and count of the pawn and piece scorers: one more
// count when the piece has no safe square either.
void MarkHangingPiece(const Position& pos, int square, int& score);
void ScanKingDanger(const Position& pos, int square, int& score);
