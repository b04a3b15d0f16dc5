// Making and unmaking moves with all derived state kept exact.
#pragma once

#include "board.h"

// What ApplyMove hands back and RetractMove takes again: with it the
// position is restored whole, the en-passant square and last move included.
struct UndoValues {
    int capturedPiece;
    int capturedColor;
    int fromValue;
    int toValue;
    int enPassantSquare;
    int lastTo;
};

// Zeroes them: the game starts afresh from here.
void ClearRepetitionCounts(Position& pos);
// After a move of the game to `to` is applied: a pawn move, capture, promotion
// or castling cannot be repeated past, so the fifty-move count and the
// repetition counts start again from it.
void RestartDrawCountsAfter(Position& pos, int to, int flags);

void ApplyMove(Position& pos, int side, const MoveNode& node, UndoValues& undo, int& positionalIncrement);
void RetractMove(Position& pos, int side, const MoveNode& node, const UndoValues& undo);
// Whether side may castle with its king from kingFrom to kingTo now.
int CanCastle(const Position& pos, int side, int kingFrom, int kingTo);
int CastleMove(Position& pos, int side, int kingFrom, int kingTo, int mode);
void ToggleEnPassantPawn(Position& pos, int capturedSide, int from, int to, int mode);
void EditPieceList(Position& pos, int side, int square, int mode);
void RecomputePositionState(Position& pos);
