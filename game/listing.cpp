/*
 * Writes the moves played as a text table, two moves to a line, and shows a warning box when the
 * file cannot be opened or written.
 */
#include "listing.h"

#include <cinttypes>
#include <cstdio>

#include "../engine/position/board.h"
#include "../engine/position/notation.h"

void WriteGameListing(const Position& pos, WindowHandle window, const char* fileName) {
    std::FILE* file = OpenNamedFile(fileName, "w");
    if (!file) {
        WarnBox(window, "Cannot write chess.lst");
        return;
    }
    // The left column's header, padded to the width of a record and its gap,
    // then the right column's.
    std::fputs("\n"
               "       score  depth   nodes  time         "
               "       score  depth   nodes  time\n",
               file);
    for (int i = 1; i <= pos.movesPlayed; i++) {
        const GameEntry& entry = pos.gameList[i];
        std::fprintf(file, "%5s  %5d     %2d %7" PRId64 " %5d",
                     FormatMove(pos, MoveFrom(entry.move), MoveTo(entry.move), 0).text, entry.score, entry.depth,
                     entry.nodes, entry.time);
        // An odd entry is followed by the gap before the right column, an even one by the line's
        // end; after three moves the third stands alone on the left.
        std::fputs(i % 2 ? "         " : "\n", file);
    }
    std::fputs("\n\n", file);
    // The error flag is read before fclose ends the stream. The close is tested too, as text still
    // buffered may fail only then.
    const int failed = std::ferror(file);
    if (std::fclose(file) != 0 || failed) WarnBox(window, "Cannot write chess.lst");
}
