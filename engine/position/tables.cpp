/*
 * Precomputes square distances and, for each step type and origin, two linked walks over the
 * board. BuildStepTables traces rays across the bordered mailbox and chains them: rayNext leads to
 * the following square, raySkip to the start of the next ray, and arriving back at the origin ends
 * the walk. Both builders write through the table pointers, which must point at storage first.
 */
#include "tables.h"

#include <cstdlib>

#include "board.h"

uint8_t (*rayNext)[64][64];
uint8_t (*raySkip)[64][64];
int (*kingDistance)[64];
int (*taxiDistance)[64];
PieceSquareKey (*pieceSquareKeys)[7][64];

// The rows differ at piece code 1 alone, since black pawns step the other way.
const int stepTypeOf[2][8] = {
    {0, 1, 2, 3, 4, 5, 6, 0},
    {0, BLACK_PAWN_STEPS, 2, 3, 4, 5, 6, 0},
};

namespace {
constexpr int FIRST_BOARD_INDEX = 21;
constexpr int LAST_BOARD_INDEX = 98;

bool IsPawnSteps(int stepType) { return stepType == 1 || stepType == BLACK_PAWN_STEPS; }
}  // namespace

// The 8 x 8 board inside a 10 x 12 one: index 21 + file + 10 * rank holds the
// square, the border -1, so that a step off the board is seen at once.
const int mailbox120[120] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0,  1,  2,
    3,  4,  5,  6,  7,  -1, -1, 8,  9,  10, 11, 12, 13, 14, 15, -1, -1, 16, 17, 18, 19, 20, 21, 22,
    23, -1, -1, 24, 25, 26, 27, 28, 29, 30, 31, -1, -1, 32, 33, 34, 35, 36, 37, 38, 39, -1, -1, 40,
    41, 42, 43, 44, 45, 46, 47, -1, -1, 48, 49, 50, 51, 52, 53, 54, 55, -1, -1, 56, 57, 58, 59, 60,
    61, 62, 63, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

// Offsets are in mailbox120 indexes, where 10 is one rank, and 0 marks an unused slot. The pawn
// rows must keep the push first and the captures after it, because BuildStepTables tells them
// apart by position.
const int stepDirections[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {10, 9, 11, 0, 0, 0, 0, 0},    {8, -8, 12, -12, 19, -19, 21, -21},
    {9, 11, -9, -11, 0, 0, 0, 0},     {1, 10, -1, -10, 0, 0, 0, 0},  {1, 10, -1, -10, 9, 11, -9, -11},
    {1, 10, -1, -10, 9, 11, -9, -11}, {-10, -9, -11, 0, 0, 0, 0, 0},
};

const int stepLimit[8] = {0, 2, 1, 7, 7, 7, 1, 2};

void BuildDistanceTables() {
    for (int a = 0; a < 64; a++)
        for (int b = 0; b < 64; b++) {
            int df = std::abs(FileOf(a) - FileOf(b));
            int dr = std::abs(RankOf(a) - RankOf(b));
            taxiDistance[a][b] = df + dr;
            kingDistance[a][b] = df > dr ? df : dr;
        }
}

void BuildStepTables() {
    // The origin is the end mark, so entries that no ray fills already finish the walk.
    for (int t = 0; t < 8; t++)
        for (int o = 0; o < 64; o++)
            for (int s = 0; s < 64; s++) rayNext[t][o][s] = raySkip[t][o][s] = static_cast<uint8_t>(o);

    for (int t = 1; t < 8; t++) {
        for (int i = FIRST_BOARD_INDEX; i <= LAST_BOARD_INDEX; i++) {
            const int o = mailbox120[i];
            if (o < 0) continue;
            uint8_t* next = rayNext[t][o];
            uint8_t* skip = raySkip[t][o];

            int ray[8][7];
            int length[8];
            int order[8];
            for (int d = 0; d < 8; d++) {
                length[d] = 0;
                const int offset = stepDirections[t][d];
                int limit = stepLimit[t];
                // Only a push from a square where initialPieces has a pawn keeps the limit of 2.
                if (IsPawnSteps(t) && (d != 0 || initialPieces[o] != PAWN)) limit = 1;
                // Even the longest knight offset stays inside the array: 21 - 21 is 0 and 98 + 21
                // is 119.
                for (int j = i + offset; offset != 0 && length[d] < limit && mailbox120[j] >= 0; j += offset)
                    ray[d][length[d]++] = mailbox120[j];
                // Longest rays first; equal ones keep direction order.
                int place = d;
                while (place > 0 && length[order[place - 1]] < length[d]) {
                    order[place] = order[place - 1];
                    place--;
                }
                order[place] = d;
            }

            if (IsPawnSteps(t)) {
                int previous = o;
                for (int k = 0; k < length[0]; k++) previous = next[previous] = static_cast<uint8_t>(ray[0][k]);
                previous = o;
                // If the first capture is off the board, previous stays at the origin and the
                // second one overwrites skip[o].
                for (int d = 1; d <= 2; d++) {
                    const int first = length[d] > 0 ? ray[d][0] : o;
                    skip[previous] = static_cast<uint8_t>(first);
                    previous = first;
                }
                continue;
            }

            // For step type 3 from square 2 the rays are 11, 20, 29, 38, 47 and 9, 16: next runs
            // through all seven and back to 2, while skip from any of the first five gives 9.
            skip[o] = static_cast<uint8_t>(length[order[0]] > 0 ? ray[order[0]][0] : o);
            int previous = o;
            for (int r = 0; r < 8; r++) {
                const int d = order[r];
                for (int k = 0; k < length[d]; k++) {
                    const int square = ray[d][k];
                    next[previous] = static_cast<uint8_t>(square);
                    previous = square;
                    if (r < 7) {
                        const int following = order[r + 1];
                        skip[square] = static_cast<uint8_t>(length[following] > 0 ? ray[following][0] : o);
                    }
                }
            }
        }
    }
}
