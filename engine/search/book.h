// The opening book.
#pragma once

#include <cstdio>

#include "../frontend.h"
#include "../position/board.h"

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
void ChooseBookMove(const Position& pos, Move& hint);
void FreeOpeningBook();
