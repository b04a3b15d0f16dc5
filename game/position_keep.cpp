#include "position_keep.h"

#include <cstring>

#include "../engine/position/board.h"
#include "../engine/position/makemove.h"
#include "../engine/position/movegen.h"

namespace {
struct KeptPosition {
    int piece[64], color[64], moveCount[64], value[64];
    int hasCastled[2];
    int enPassantSquare, lastTo;
    uint32_t key, lock;
    int pieceSquares[2][16], lastPieceIndex[2], listIndex[64];
    int material[2], pawnMaterial[2], pawnsOnFile[2][8], pieceTypeCount[2][7];
    int movesPlayed, fiftyMoveBase, recordStartBase;
    int repetitionCounts[2][256];
    int plyStart[PLY_TABLE_SIZE + 1];
    Move preferredMoves[5];
    MoveNode tree[TREE_SIZE];
    GameEntry gameList[GAME_LIST_SIZE];
};

KeptPosition kept;
int keepDepth = 0;

template <typename T, size_t N> void Copy(T (&to)[N], const T (&from)[N]) { std::memcpy(to, from, sizeof to); }
}  // namespace

void KeepPosition() {
    if (keepDepth++ > 0) return;
    Copy(kept.piece, squarePiece);
    Copy(kept.color, squareColor);
    Copy(kept.moveCount, squareMoveCount);
    Copy(kept.value, squareValue);
    Copy(kept.hasCastled, hasCastled);
    kept.enPassantSquare = enPassantSquare;
    kept.lastTo = lastTo;
    kept.key = positionKey;
    kept.lock = positionLock;
    Copy(kept.pieceSquares, pieceSquares);
    Copy(kept.lastPieceIndex, lastPieceIndex);
    Copy(kept.listIndex, listIndex);
    Copy(kept.material, material);
    Copy(kept.pawnMaterial, pawnMaterial);
    Copy(kept.pawnsOnFile, pawnsOnFile);
    Copy(kept.pieceTypeCount, pieceTypeCount);
    kept.movesPlayed = movesPlayed;
    kept.fiftyMoveBase = fiftyMoveBase;
    kept.recordStartBase = recordStartBase;
    Copy(kept.repetitionCounts, repetitionCounts);
    Copy(kept.plyStart, plyStart);
    Copy(kept.preferredMoves, preferredMoves);
    std::memcpy(kept.tree, tree, sizeof kept.tree);
    std::memcpy(kept.gameList, gameList, sizeof kept.gameList);
}

void RestorePosition() {
    if (keepDepth == 0 || --keepDepth > 0) return;
    Copy(squarePiece, kept.piece);
    Copy(squareColor, kept.color);
    Copy(squareMoveCount, kept.moveCount);
    Copy(squareValue, kept.value);
    Copy(hasCastled, kept.hasCastled);
    enPassantSquare = kept.enPassantSquare;
    lastTo = kept.lastTo;
    positionKey = kept.key;
    positionLock = kept.lock;
    Copy(pieceSquares, kept.pieceSquares);
    Copy(lastPieceIndex, kept.lastPieceIndex);
    Copy(listIndex, kept.listIndex);
    Copy(material, kept.material);
    Copy(pawnMaterial, kept.pawnMaterial);
    Copy(pawnsOnFile, kept.pawnsOnFile);
    Copy(pieceTypeCount, kept.pieceTypeCount);
    movesPlayed = kept.movesPlayed;
    fiftyMoveBase = kept.fiftyMoveBase;
    recordStartBase = kept.recordStartBase;
    Copy(repetitionCounts, kept.repetitionCounts);
    Copy(plyStart, kept.plyStart);
    Copy(preferredMoves, kept.preferredMoves);
    std::memcpy(tree, kept.tree, sizeof kept.tree);
    std::memcpy(gameList, kept.gameList, sizeof kept.gameList);
}

void DropKeptPosition() {
    if (keepDepth > 0) keepDepth--;
}
