// The opening book.
#pragma once

#include <cstdio>

#include "../frontend.h"
#include "../position/board.h"
#include "../position/movegen.h"

constexpr int BOOK_AREA_SIZE = 32768;

struct BookLine {
    BookLine* next;
    Move* moves;
};

extern unsigned char* bookArea;
extern int bookUsed;
extern BookLine* bookLines;

void LoadOpeningBook(WindowHandle window);
int ReadBookToken(FILE* file, Move& move, int side);
void* BookAlloc(int size);
// Brings the book's move for the position to the front of the root's list
// in tree, or leaves the book once it has none.
void ChooseBookMove(const Position& pos, MoveTree& tree, Move& hint);
void FreeOpeningBook();
