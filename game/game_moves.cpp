#include "game_moves.h"

#include <cstdlib>
#include <cstring>

#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/position/legal.h"
#include "ending.h"
#include "position_keep.h"

GameRecord gameRecord;

namespace {
struct NotedStart {
    int valid;
    BoardRecord board;
    int side, enPassant, halfmoves, fullmove;
};
NotedStart noted;

// A pawn's double step, in squares: two ranks.
constexpr int DOUBLE_STEP = 16;

// The move of each entry, the piece it moved and the piece it left on its
// destination, noted while unwinding; index i for Game List entry i + 1. The
// replay reads its moves from here: a legality test past the replayed move
// (a check's "+" or "#") writes its trial moves into the later entries.
Move recordedMove[GAME_LIST_SIZE];
int moverPiece[GAME_LIST_SIZE];
int arrivedPiece[GAME_LIST_SIZE];

bool SameBoard(const BoardRecord& a, const BoardRecord& b) {
    return std::memcmp(a.piece, b.piece, sizeof a.piece) == 0 && std::memcmp(a.color, b.color, sizeof a.color) == 0 &&
           std::memcmp(a.moveCount, b.moveCount, sizeof a.moveCount) == 0 &&
           std::memcmp(a.hasCastled, b.hasCastled, sizeof a.hasCastled) == 0;
}

// Unwinds the whole Game List on a copy of the board; 0 when an entry does
// not fit.
int FindStart(Position& pos, BoardRecord& board) {
    CopyBoardRecord(pos, board);
    for (int i = pos.movesPlayed; i >= 1; i--) {
        recordedMove[i - 1] = pos.gameList[i].move;
        const int to = MoveTo(pos.gameList[i].move);
        arrivedPiece[i - 1] = board.piece[to];
        if (!UnwindGameEntry(board, pos.gameList, i)) return 0;
        moverPiece[i - 1] = board.piece[MoveFrom(pos.gameList[i].move)];
    }
    return 1;
}

void SetStartCounters(Position& pos, GameRecord& record, int firstMover) {
    record.startSide = pos.movesPlayed > 0 ? firstMover : options.opponentColor;
    record.startEnPassant = -1;
    record.startHalfmoves = 0;
    record.startFullmove = 1;
    if (noted.valid && SameBoard(noted.board, record.start) && (pos.movesPlayed == 0 || noted.side == firstMover)) {
        record.startSide = noted.side;
        record.startEnPassant = noted.enPassant;
        record.startHalfmoves = noted.halfmoves;
        record.startFullmove = noted.fullmove;
    }
}

// The counters after the last move, from what unwinding found.
void SetEndCounters(Position& pos, GameRecord& record) {
    record.side =
        pos.movesPlayed > 0 ? otherSide[pos.squareColor[MoveTo(pos.gameList[pos.movesPlayed].move)]] : record.startSide;
    record.halfmoves = record.startHalfmoves;
    for (int i = 0; i < pos.movesPlayed; i++)
        record.halfmoves =
            moverPiece[i] == PAWN || pos.gameList[i + 1].capturedPiece != NO_PIECE ? 0 : record.halfmoves + 1;
    record.fullmove = record.startFullmove + (pos.movesPlayed + (record.startSide == BLACK ? 1 : 0)) / 2;
}

void PutStartOnBoard(Position& pos, const GameRecord& record) {
    StoreBoardRecord(pos, record.start);
    for (int s = 0; s < 64; s++) pos.squareValue[s] = 0;
    RecomputePositionState(pos);
    pos.enPassantSquare = record.startEnPassant;
    pos.lastTo = -1;
    pos.movesPlayed = 0;
}

// The legal move of entry index (0-based) in the replayed position.
int FindEntryMove(Position& pos, int side, int index, MoveNode& found) {
    const Move move = recordedMove[index];
    MoveNode moves[MAX_LEGAL_MOVES];
    const int count = LegalMoves(pos, side, moves);
    for (int i = 0; i < count; i++) {
        if (moves[i].from != MoveFrom(move) || moves[i].to != MoveTo(move)) continue;
        if ((moves[i].flags & MOVE_PROMOTE) && (moves[i].flags & PROMOTION_PIECE_MASK) != arrivedPiece[index]) continue;
        found = moves[i];
        return 1;
    }
    return 0;
}

// Replays the total moves from the start, writing their SAN; the engine's
// board is the replay's until RestorePosition.
void ReplayMoves(Position& pos, GameRecord& record, int total) {
    PutStartOnBoard(pos, record);
    int side = record.startSide;
    record.moves = 0;
    for (int i = 0; i < total; i++) {
        MoveNode move;
        if (!FindEntryMove(pos, side, i, move)) break;
        WriteSan(pos, side, move, record.san[i]);
        UndoValues undo;
        int increment = 0;
        ApplyMove(pos, side, move, undo, increment);
        record.moves++;
        side = otherSide[side];
    }
}
}  // namespace

void NoteGameStart(const BoardRecord& board, int side, int enPassant, int halfmoves, int fullmove) {
    noted.valid = 1;
    noted.board = board;
    noted.side = side;
    noted.enPassant = enPassant;
    noted.halfmoves = halfmoves;
    noted.fullmove = fullmove;
}

int ReplayGame(Position& pos) {
    GameRecord& record = gameRecord;
    const int total = pos.movesPlayed;
    if (!FindStart(pos, record.start)) {
        // A record that does not fit the board: the game is its position.
        CopyBoardRecord(pos, record.start);
        record.moves = 0;
        record.startSide = record.side =
            total > 0 ? otherSide[pos.squareColor[MoveTo(pos.gameList[total].move)]] : options.opponentColor;
        record.startEnPassant = pos.enPassantSquare;
        record.startHalfmoves = record.halfmoves = 0;
        record.startFullmove = record.fullmove = 1;
        return 0;
    }
    SetStartCounters(pos, record,
                     total > 0 ? record.start.color[MoveFrom(pos.gameList[1].move)] : options.opponentColor);
    SetEndCounters(pos, record);
    KeepPosition(pos);
    ReplayMoves(pos, record, total);
    RestorePosition(pos);
    return record.moves == total;
}

void PutGameStartOnBoard(Position& pos) { PutStartOnBoard(pos, gameRecord); }

int GameStartSide(Position& pos) {
    ReplayGame(pos);
    return gameRecord.startSide;
}

int RecordEnPassantSquare(Position& pos) {
    if (pos.movesPlayed == 0) {
        ReplayGame(pos);
        return gameRecord.startEnPassant;
    }
    const int from = MoveFrom(pos.gameList[pos.movesPlayed].move);
    const int to = MoveTo(pos.gameList[pos.movesPlayed].move);
    return pos.squarePiece[to] == PAWN && std::abs(to - from) == DOUBLE_STEP ? (from + to) / 2 : -1;
}

int StartsFromInitialPosition() {
    const GameRecord& record = gameRecord;
    if (record.startSide != WHITE || record.startFullmove != 1 || record.startHalfmoves != 0 ||
        record.startEnPassant >= 0 || record.start.hasCastled[WHITE] || record.start.hasCastled[BLACK])
        return 0;
    for (int s = 0; s < 64; s++)
        if (record.start.piece[s] != initialPieces[s] || record.start.color[s] != initialColors[s] ||
            record.start.moveCount[s] != 0)
            return 0;
    return 1;
}
