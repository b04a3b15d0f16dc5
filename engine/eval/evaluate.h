// The position score and the per-piece scorers.
#pragma once

#include "../position/position.h"
#include "eval_state.h"

void EvaluatePosition(EvalState& es, Position& pos, int side, int& score);
// One side has only its king and the other no pawns or no pieces, read from
// the material of the position as it stands (not as examined at the root).
int IsBareKingEnding(const Position& pos);
void EvaluateBareKingEnding(EvalState& es, const Position& pos, int side, int& score);
int ScorePawnRace(const Position& pos, int side, int winner, int loser, int winnerKing, int loserKing, int square);
int ScoreBishopKnightMate(const Position& pos, int winner, int winnerKing, int loserKing);
// The winner has a bishop and a knight, the loser its king alone.
int IsBishopKnightEnding(const Position& pos, int winner);

int ScorePawn(EvalState& es, const Position& pos, int square, int side);
int ScoreKnight(EvalState& es, const Position& pos, int square, int side);
int ScoreBishop(EvalState& es, const Position& pos, int square, int side);
int ScoreRook(EvalState& es, const Position& pos, int square, int side);
int ScoreQueen(EvalState& es, const Position& pos, int square, int side);
int ScoreKing(EvalState& es, const Position& pos, int square, int side);
void ScanSliderRays(EvalState& es, const Position& pos, int square, int& score, int& mobility);
void ApplyHangingRule(EvalState& es, const Position& pos, int square, int& score, int threshold, int level);
// The hanging penalty and count of the pawn and piece scorers: one more
// count when the piece has no safe square either.
void MarkHangingPiece(EvalState& es, const Position& pos, int square, int& score);
void ScanKingDanger(EvalState& es, const Position& pos, int square, int& score);
