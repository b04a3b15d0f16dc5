// The user's moves of the tests, written as text.
#pragma once

#include <string>
#include <vector>

#include "engine/position/board.h"
#include "engine/position/move_input.h"
#include "game/san.h"

// The move a text names for side: a coordinate text such as "e2e4" or
// "e7e8q" as it stands; a pawn capture by its two files ("ed"), "o-o" and
// "o-o-o", or SAN, as the legal move they name; an input of no move (a1a1)
// when they name none.
inline MoveInput TextMove(Position& pos, int side, const char* text) {
    const std::string s = text;
    const auto isFile = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto isRank = [](char c) { return c >= '1' && c <= '8'; };
    const auto square = [&s](size_t at) { return (s[at + 1] - '1') * 8 + (s[at] - 'a'); };
    if ((s.size() == 4 || s.size() == 5) && isFile(s[0]) && isRank(s[1]) && isFile(s[2]) && isRank(s[3])) {
        const size_t letter = s.size() == 5 ? std::string(" pnbrq").find(s[4]) : 0;
        return {square(0), square(2), letter == std::string::npos ? NO_PIECE : static_cast<int>(letter)};
    }
    std::vector<std::string> sans = {s == "o-o" ? "O-O" : s == "o-o-o" ? "O-O-O" : s};
    if (s.size() == 2 && isFile(s[0]) && isFile(s[1]))
        for (char rank = '1'; rank <= '8'; rank++) sans.push_back(s.substr(0, 1) + "x" + s.substr(1) + rank);
    for (const std::string& san : sans) {
        MoveNode node{};
        std::string error;
        if (ReadSan(pos, side, san.c_str(), node, error))
            return {node.from, node.to, node.flags & MOVE_PROMOTE ? node.flags & PROMOTION_PIECE_MASK : NO_PIECE};
    }
    return {0, 0, NO_PIECE};
}
