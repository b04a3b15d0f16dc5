// The games of a PGN file: where each one's text lies and the tags a list
// to choose from shows. Only the tag sections are read; the moves are left
// to the game reader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PgnGameTags {
    size_t begin, end;  // the game's text: [begin, end) of the file's
    std::string white, black, result, date, event;
};

// The games in file order. A text without tags is one game; an empty text
// has none.
std::vector<PgnGameTags> ScanPgnGames(const std::string& text);
