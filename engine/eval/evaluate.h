// The position score and the per-piece scorers.
#pragma once

extern int hangingCount[2];

void EvaluatePosition(int side, int& score);
// One side has only its king and the other no pawns or no pieces, read from
// the material of the position as it stands (not as examined at the root).
int IsBareKingEnding();
void EvaluateBareKingEnding(int side, int& score);
int ScorePawnRace(int side, int winner, int loser, int winnerKing, int loserKing, int square);
int ScoreBishopKnightMate(int winner, int winnerKing, int loserKing);
// The winner has a bishop and a knight, the loser its king alone.
int IsBishopKnightEnding(int winner);

int ScorePawn(int square, int side);
int ScoreKnight(int square, int side);
int ScoreBishop(int square, int side);
int ScoreRook(int square, int side);
int ScoreQueen(int square, int side);
int ScoreKing(int square, int side);
void ScanSliderRays(int square, int& score, int& mobility);
void ApplyHangingRule(int square, int& score, int threshold, int level);
// The hanging penalty and count of the pawn and piece scorers: one more
// count when the piece has no safe square either.
void MarkHangingPiece(int square, int& score);
void ScanKingDanger(int square, int& score);
