// The opening-book reader: any text loads as lines of moves on the board,
// or as no book.
#include "engine/position/board.h"
#include "engine/search/book.h"
#include "fuzz_support.h"
#include "headless/headless.h"

// Writes the input out as the book file, loads it, and walks the linked lines, each a move list
// ended by NO_MOVE. The file has to be written before the load, and the book is freed at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngineOnce();
    ResetHeadless();
    WriteInputFile(data, size, "verolt.book.txt");
    LoadOpeningBook(nullptr);
    for (const BookLine* line = bookLines; line; line = line->next) {
        int length = 0;
        for (const Move* move = line->moves; *move != NO_MOVE; move++, length++) {
            Require(MoveFrom(*move) < 64 && MoveTo(*move) < 64 && MoveFrom(*move) != MoveTo(*move),
                    "moves on the board");
            Require(length < 100, "book lines of at most 99 moves");
        }
        // A line whose first entry is NO_MOVE would leave length at 0.
        Require(length > 0, "no empty book line");
    }
    Require(bookUsed >= 0 && bookUsed <= BOOK_AREA_SIZE, "the book within its area");
    FreeOpeningBook();
    return 0;
}
