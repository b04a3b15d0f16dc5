// When chess-engine plays from its own book: the OwnBook option is on and the
// GUI is not analysing, the go asks for a game's move (an analysis always
// searches), the game starts at the initial position (the book's lines start
// there) and the book has not run out in this game.
#include "../engine/search/book.h"
#include "../headless/headless.h"
#include "go.h"

int ownBook = 1;
int analyseMode;

namespace {
// movesPlayed when the book ran out in the current game, -1 while it has not.
int bookLeftAt = -1;
}  // namespace

void PrepareBook(bool gameMove) {
    if (gamePosition.movesPlayed < bookLeftAt) bookLeftAt = -1;
    const bool wanted = gameMove && ownBook && !analyseMode && bookLeftAt < 0 && GameFromInitialPosition();
    if (wanted && !bookLines) {
        const size_t boxes = headless.boxes.size();
        LoadOpeningBook(nullptr);
        if (headless.boxes.size() > boxes) SendInfo(headless.boxes.back());
        if (!bookLines) bookLeftAt = gamePosition.movesPlayed;
    } else if (!wanted && bookLines) {
        FreeOpeningBook();
    }
}

void NoteBookAfterSearch(bool hadBook, bool moved) {
    // Counted as if the search's move were played, as the GUI will play it.
    if (hadBook && !bookLines) bookLeftAt = gamePosition.movesPlayed + (moved ? 1 : 0);
}
