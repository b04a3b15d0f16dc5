// chess-engine's search commands: go, stop, ponderhit, setoption and bench.
// The search runs through the engine's own driver; the protocol's clock, in
// milliseconds, is kept here and stops the search through the message pump.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/position/attack.h"
#include "../engine/position/makemove.h"
#include "../engine/position/movegen.h"
#include "../engine/position/options.h"
#include "../engine/search/book.h"
#include "../engine/search/clock.h"
#include "../engine/search/driver.h"
#include "../engine/search/report.h"
#include "../engine/search/search.h"
#include "../engine/search/ttable.h"
#include "../headless/headless.h"
#include "commands.h"

namespace {
using Clock = std::chrono::steady_clock;

// Kept back from the clock for the time the answer takes to reach the GUI.
constexpr long long CLOCK_RESERVE_MS = 50;
constexpr long long MOVETIME_RESERVE_MS = 10;
// Moves the rest of the game is assumed to last when the GUI does not say.
constexpr int ASSUMED_MOVES_TO_GO = 30;
// How often the pump looks at the clock (moves searched) and at the input.
constexpr int PUMP_CLOCK_EVERY = 64;
constexpr auto INPUT_POLL_INTERVAL = std::chrono::milliseconds(2);
// The fixed time of the engine's own clock: its whole seconds never stop a search here.
constexpr int UNLIMITED_SECONDS = 99999;
// Numbers of go are held below this (about 35 years in milliseconds), so that
// the time plan's sums and products cannot overflow.
constexpr long long GO_NUMBER_CEILING = 1LL << 40;

struct SearchLimits {
    Clock::time_point searchStart;  // go: what the info lines count from
    Clock::time_point start;        // go or ponderhit: what the limits count from
    long long softMs;  // no new iteration after this
    long long hardMs;  // the search stops here
    bool timed;
    bool waitForStop;  // infinite or pondering: bestmove only after stop or ponderhit
    bool pondering;
};

SearchLimits limits;
int ownBook = 1;
// movesPlayed when the book ran out in the current game, -1 while it has not.
int bookLeftAt = -1;
int stopWanted;
int pumpCalls;
Clock::time_point lastPoll;
std::vector<std::string> deferredLines;
int reportedScore;
char reportedMarker;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A search is stopped only once its first iteration is complete: before
// that the root holds no searched move to play.
void RequestStop() {
    stopWanted = 1;
    if (searchDepth > 1) stopSearch = 1;
}

bool TimeIsUp(long long limit) { return limits.timed && !limits.pondering && MsSince(limits.start) >= limit; }

// The commands that act on a running search; any other line waits for its end.
void HandleLineWhileSearching(const std::string& line) {
    const std::string command = line.substr(0, line.find(' '));
    if (command == "stop") {
        RequestStop();
    } else if (command == "ponderhit") {
        limits.pondering = false;
        limits.waitForStop = false;
        limits.start = Clock::now();
    } else if (command == "isready") {
        SendLine("readyok");
    } else if (command == "quit") {
        quitRequested = 1;
        RequestStop();
        // As when the window is gone: the search ends the process at once.
        headless.windowAlive = 0;
    } else if (!command.empty()) {
        deferredLines.push_back(line);
    }
}

void ReadWaitingLines() {
    std::string line;
    int r;
    while ((r = ReadCommandLine(line, 0)) == 1) HandleLineWhileSearching(line);
    if (r < 0) HandleLineWhileSearching("quit");
}

int SearchPump() {
    if (++pumpCalls % PUMP_CLOCK_EVERY) return 0;
    if (TimeIsUp(limits.hardMs)) RequestStop();
    const Clock::time_point now = Clock::now();
    if (now - lastPoll >= INPUT_POLL_INTERVAL) {
        lastPoll = now;
        ReadWaitingLines();
    }
    return 0;
}

// A promotion letter for pawn moves to the last rank, following the line on
// a copy of the board (the line's Move codes carry no flags). A line that
// ends in a mate holds, after the mating move, a move of the mated side that
// the search found illegal: it is left out.
std::string LineText(const Move* line, int score) {
    const int lastPly = std::abs(score) > 9000 ? 9999 - std::abs(score) : PLY_TABLE_SIZE - 1;
    int pieces[64];
    for (int s = 0; s < 64; s++) pieces[s] = squarePiece[s];
    std::string text;
    for (int k = 1; k <= lastPly && line[k] != NO_MOVE; k++) {
        const int from = MoveFrom(line[k]);
        const int to = MoveTo(line[k]);
        const int promotes = pieces[from] == PAWN && (RankOf(to) == 0 || RankOf(to) == 7);
        text += " " + CoordinateMove(from, to, promotes ? MOVE_PROMOTE | QUEEN : 0);
        pieces[to] = promotes ? QUEEN : pieces[from];
        pieces[from] = NO_PIECE;
    }
    return text;
}

std::string ScoreText(int score) {
    if (score > 9000) return "mate " + std::to_string((9999 - score + 1) / 2);
    // Mated already (no legal move) is mate 0, as the protocol writes it.
    if (score < -9000) return (score > -9998 ? "mate -" : "mate ") + std::to_string((9999 + score) / 2);
    return "cp " + std::to_string(score);
}

// The statistics fields of the search, turned into the protocol's info lines.
void SearchStats(int controlId, const char* text) {
    if (controlId == STATS_DEPTH) {
        const std::string depth = text;
        reportedMarker = depth.empty() ? ' ' : depth.back();
    } else if (controlId == STATS_SCORE) {
        reportedScore = std::atoi(text);
    } else if (controlId == STATS_BEST_LINE) {
        const long long ms = MsSince(limits.searchStart);
        const std::string pv = LineText(bestLine, reportedScore);
        const long long nps = ms > 0 ? nodeCount * 1000 / ms : 0;
        SendLine("info depth " + std::to_string(searchDepth) + " score " + ScoreText(reportedScore) +
                 (reportedMarker == '+' ? " lowerbound" : "") + " nodes " + std::to_string(nodeCount) + " nps " +
                 std::to_string(nps) + " time " + std::to_string(ms) + (pv.empty() ? "" : " pv" + pv));
        // An iteration is complete: start no other once the planned time is half used.
        if (reportedMarker == '.' && (stopWanted || TimeIsUp(limits.softMs))) stopSearch = 1;
    }
}

// Whether the game's moves lead from the initial position to the board, so
// that the book's lines, which start there, apply.
bool GameFromInitialPosition() {
    int pieces[64];
    int colors[64];
    for (int s = 0; s < 64; s++) {
        pieces[s] = initialPieces[s];
        colors[s] = initialColors[s];
    }
    for (int i = 1; i <= movesPlayed; i++) {
        const int from = MoveFrom(gameList[i].move);
        const int to = MoveTo(gameList[i].move);
        const int piece = pieces[from];
        if (piece == PAWN && FileOf(from) != FileOf(to) && pieces[to] == NO_PIECE) {
            const int passed = RankOf(from) * 8 + FileOf(to);
            pieces[passed] = NO_PIECE;
            colors[passed] = NEUTRAL;
        }
        if (piece == KING && (to - from == 2 || from - to == 2)) {
            const int rookFrom = to > from ? from + 3 : from - 4;
            const int rookTo = to > from ? to - 1 : to + 1;
            pieces[rookTo] = ROOK;
            colors[rookTo] = colors[rookFrom];
            pieces[rookFrom] = NO_PIECE;
            colors[rookFrom] = NEUTRAL;
        }
        pieces[to] = piece;
        colors[to] = colors[from];
        pieces[from] = NO_PIECE;
        colors[from] = NEUTRAL;
    }
    for (int s = 0; s < 64; s++)
        if (pieces[s] != squarePiece[s] || colors[s] != squareColor[s]) return false;
    return true;
}

void PrepareBook() {
    if (movesPlayed < bookLeftAt) bookLeftAt = -1;
    const bool wanted = ownBook && bookLeftAt < 0 && GameFromInitialPosition();
    if (wanted && !bookLines) {
        const size_t boxes = headless.boxes.size();
        LoadOpeningBook(nullptr);
        if (headless.boxes.size() > boxes) SendInfo(headless.boxes.back());
        if (!bookLines) bookLeftAt = movesPlayed;
    } else if (!wanted && bookLines) {
        FreeOpeningBook();
    }
}

// The first legal move of the side to move with this Move code, its
// promotion the generator's first (the queen), as protocol text; "" for none.
std::string LegalMoveText(int side, Move move) {
    plyStart[1] = 0;
    GenerateAllMoves(side, 1);
    for (int i = plyStart[1]; i < plyStart[2]; i++) {
        const MoveNode node = tree[i];
        if (MakeMove(node.from, node.to) != move) continue;
        UndoValues undo;
        int increment;
        ApplyMove(side, node, undo, increment);
        const bool legal = !IsSquareAttacked(pieceSquares[side][0], otherSide[side]);
        RetractMove(side, node, undo);
        if (legal) return CoordinateMove(node.from, node.to, node.flags);
    }
    return "";
}

// The non-negative number after a word of go, or -1 with a message.
long long ReadNumber(const Words& words, size_t at) {
    char* end = nullptr;
    long long value = at < words.size() ? std::strtoll(words[at].c_str(), &end, 10) : 0;
    if (at >= words.size() || words[at].empty() || *end != 0) {
        SendInfo("go: " + words[at - 1] + " needs a number" + (at < words.size() ? ", not " + words[at] : ""));
        return -1;
    }
    if (value > GO_NUMBER_CEILING) value = GO_NUMBER_CEILING;
    return value < 0 ? 0 : value;
}

// Reads the go command into the limits and the depth. A word it cannot use
// is reported and left out, so that the GUI still gets its move.
void ReadGo(const Words& words, int& depth) {
    long long time[2] = {-1, -1};
    long long increment[2] = {0, 0};
    long long movesToGo = 0;
    long long moveTime = -1;
    long long depthWord = 0;
    bool infinite = false;
    const Clock::time_point now = Clock::now();
    limits = SearchLimits{now, now, 0, 0, false, false, false};
    for (size_t i = 1; i < words.size(); i++) {
        const std::string& word = words[i];
        long long* target = word == "wtime"       ? &time[WHITE]
                            : word == "btime"     ? &time[BLACK]
                            : word == "winc"      ? &increment[WHITE]
                            : word == "binc"      ? &increment[BLACK]
                            : word == "movestogo" ? &movesToGo
                            : word == "movetime"  ? &moveTime
                            : word == "depth"     ? &depthWord
                                                  : nullptr;
        if (target) {
            const long long value = ReadNumber(words, ++i);
            if (value >= 0) *target = value;
        } else if (word == "infinite") {
            infinite = true;
        } else if (word == "ponder") {
            limits.pondering = true;
        } else {
            SendInfo("go: " + word + " is not supported and left out");
        }
    }
    depth = depthWord > 0 && depthWord < MAX_SEARCH_DEPTH ? static_cast<int>(depthWord) : MAX_SEARCH_DEPTH;
    const long long left = time[sideToMove];
    if (moveTime >= 0) {
        limits.timed = true;
        limits.softMs = limits.hardMs = moveTime > MOVETIME_RESERVE_MS ? moveTime - MOVETIME_RESERVE_MS : 1;
    } else if (left >= 0) {
        const long long available = left > 2 * CLOCK_RESERVE_MS ? left - CLOCK_RESERVE_MS : left / 2;
        const long long movesAhead = movesToGo > 0 ? movesToGo : ASSUMED_MOVES_TO_GO;
        const long long planned = available / (movesAhead + 1) + increment[sideToMove] * 3 / 4;
        limits.timed = true;
        limits.softMs = planned / 2;
        limits.hardMs = 3 * planned < available / 2 ? 3 * planned : available / 2;
    }
    limits.waitForStop = infinite || limits.pondering || (!limits.timed && depthWord == 0);
}

void WaitForStop() {
    std::string line;
    while (limits.waitForStop && !stopWanted && !quitRequested) {
        if (ReadCommandLine(line, 1) != 1) {
            quitRequested = 1;
            break;
        }
        HandleLineWhileSearching(line);
    }
}

// The engine's settings for one search under the protocol.
void SetSearchOptions(int depth) {
    options.computerColor = sideToMove;
    options.opponentColor = otherSide[sideToMove];
    options.maxSearchDepth = depth;
    options.tcOn = 0;
    options.fixedMoveTime = UNLIMITED_SECONDS;
    options.statsShown = 1;
    options.bothSides = 0;
    ponderTime = 0;
    searchDepth = 0;
}

void SendBestMove(int moved) {
    const MoveNode chosen = tree[0];
    const int side = sideToMove;
    std::string best;
    if (moved || (chosen.score > -9999 && chosen.from != chosen.to))
        best = CoordinateMove(chosen.from, chosen.to, chosen.flags);
    if (best.empty()) {
        SendLine("bestmove 0000");
        return;
    }
    const std::string ponder = moved && hintMove != NO_MOVE ? LegalMoveText(side, hintMove) : "";
    SendLine("bestmove " + best + (ponder.empty() ? "" : " ponder " + ponder));
}
}  // namespace

void SendSearchOptions() { SendLine("option name OwnBook type check default true"); }

void GoCommand(const Words& words) {
    int depth = MAX_SEARCH_DEPTH;
    ReadGo(words, depth);
    stopWanted = 0;
    pumpCalls = 0;
    lastPoll = limits.start;
    deferredLines.clear();
    PrepareBook();
    const int bookBefore = bookLines != nullptr;
    SetSearchOptions(depth);
    // What stands in the root entry when the driver finds no move to search.
    tree[0] = MoveNode{0, 0, -9999, NO_MOVE, 0};
    const int before = movesPlayed;
    SetHeadlessHooks(SearchPump, SearchStats);
    ChooseComputerMove(nullptr, sideToMove, MODE_PLAY);
    WaitForStop();
    SetHeadlessHooks(nullptr, nullptr);
    if (bookBefore && !bookLines) bookLeftAt = movesPlayed;
    const int moved = movesPlayed > before;
    if (moved) sideToMove = otherSide[sideToMove];
    SendBestMove(moved);
    // A line held back may itself start a search, which keeps lines of its own.
    std::vector<std::string> waiting;
    waiting.swap(deferredLines);
    for (const std::string& line : waiting)
        if (!quitRequested) DispatchCommand(line);
}

// stop and ponderhit outside a search: there is nothing to act on.
void SearchIdleCommand(const Words&) {}

void SetOptionCommand(const Words& words) {
    size_t valueAt = 0;
    std::string name;
    for (size_t i = 2; i < words.size() && words[i] != "value"; i++) name += (name.empty() ? "" : " ") + words[i];
    for (size_t i = 2; i < words.size(); i++)
        if (words[i] == "value") valueAt = i + 1;
    if (words.size() < 3 || words[1] != "name") {
        SendInfo("usage: setoption name <name> value <value>");
        return;
    }
    if (SetStrengthOption(name, valueAt && valueAt < words.size() ? words[valueAt] : "")) return;
    if (name != "OwnBook") {
        SendInfo("unknown option " + name);
        return;
    }
    const std::string value = valueAt && valueAt < words.size() ? words[valueAt] : "";
    if (value != "true" && value != "false") {
        SendInfo("OwnBook takes true or false, not " + (value.empty() ? std::string("nothing") : value));
        return;
    }
    ownBook = value == "true";
    if (!ownBook && bookLines) FreeOpeningBook();
}

namespace {
// Openings, middle games with tactics, and endings, searched to a fixed depth.
const char* const BENCH_POSITIONS[] = {
    START_FEN,
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
    "r1b1k2r/2qnbppp/p2ppn2/1p4B1/3NPPP1/2N2Q2/PPP4P/2KR1B1R w kq - 0 11",
    "2kr3r/ppp2ppp/2n1bn2/2b1p1q1/4P3/2NP1N2/PPP1BPPP/R1BQ1RK1 w - - 4 9",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r3k1/5pp1/p3p2p/1p1bP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 30",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQ1RK1 w - - 0 7",
    "3r1rk1/p4ppp/1qp1b3/4p3/4P3/1PN1Q3/P1P2PPP/3R1RK1 w - - 0 18",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/4kpp1/3p4/p2P1P2/P3K1P1/8/8 w - - 0 40",
    "6k1/5ppp/8/8/8/8/1Q3PPP/6K1 b - - 0 50",
};
constexpr int BENCH_DEPTH = 6;
}  // namespace

// Leaves the start position set up as the engine's game.
void BenchCommand(const Words& words) {
    int depth = BENCH_DEPTH;
    if (words.size() >= 2) {
        char* end = nullptr;
        const long value = std::strtol(words[1].c_str(), &end, 10);
        if (*end != 0 || value < 1 || value > MAX_SEARCH_DEPTH) {
            SendInfo("bench depth must be a number from 1 to " + std::to_string(MAX_SEARCH_DEPTH) + ", not " +
                     words[1]);
            return;
        }
        depth = static_cast<int>(value);
    }
    const int keptBook = ownBook;
    ownBook = 0;
    if (bookLines) FreeOpeningBook();
    long long nodes = 0;
    const Clock::time_point start = Clock::now();
    for (const char* fen : BENCH_POSITIONS) {
        std::string error;
        sideToMove = SetEnginePosition(fen, error);
        ClearTTable();
        SetSearchOptions(depth);
        options.statsShown = 0;
        ChooseComputerMove(nullptr, sideToMove, MODE_PLAY);
        nodes += nodeCount;
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ownBook = keptBook;
    std::string error;
    sideToMove = SetEnginePosition(START_FEN, error);
    SendLine("");
    SendLine("Total time (ms) : " + std::to_string(ms));
    SendLine("Nodes searched: " + std::to_string(nodes));
    SendLine("Nodes/second: " + std::to_string(ms > 0 ? nodes * 1000 / ms : 0));
}
