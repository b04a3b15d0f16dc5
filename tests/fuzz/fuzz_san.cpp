// libFuzzer harness for the SAN reader: the first byte picks a position, the
// rest is the move text. A move it reads is written back to a text that
// reads as the same move.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/position/fen.h"
#include "engine/position/tables.h"
#include "game/san.h"
#include "engine/startup.h"

namespace {
// Positions with castling, en passant, promotions and rival pieces.
const char* const positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/pPp2ppp/8/3pP3/8/8/P1PP1PpP/R3K2R w KQkq d6 0 1",
    "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1",
    "r3k2r/1P6/8/8/2N3N1/8/6p1/R3K2R b KQkq - 0 1",
};
constexpr size_t POSITION_COUNT = sizeof positions / sizeof positions[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = EngineStartup(nullptr) == 0;
    if (!started || size == 0) return 0;
    std::string error;
    const int side = SetPositionFromFen(gamePosition, positions[data[0] % POSITION_COUNT], error);
    if (side < 0) std::abort();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    MoveNode move, again;
    if (!ReadSan(gamePosition, side, text.c_str(), move, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    char written[SAN_SIZE];
    WriteSan(gamePosition, side, move, written);
    if (!ReadSan(gamePosition, side, written, again, error) || again.from != move.from || again.to != move.to ||
        again.flags != move.flags)
        std::abort();
    return 0;
}
