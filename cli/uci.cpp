#include "../engine/position/options.h"
#include "chess_version.h"
#include "../engine/search/book.h"
#include "commands.h"
#include "../engine/eval/mate_table.h"
#include "../engine/newgame.h"
#include "../engine/search/driver.h"
#include "../engine/search/ttable.h"

void UciCommand(const Words&) {
    SendLine("id name Chess " CHESS_VERSION_TEXT);
    SendLine("id author The Chess developers");
    SendOptions();
    SendLine("uciok");
}

// Ready to search at full speed: the K+B+N table built (a quarter of a second
// after start-up) and taken up here, so that the table's clearing that comes
// with it falls outside the first search's time.
void IsReadyCommand(const Words&) {
    WaitForBishopKnightTable();
    TakeUpBishopKnightTable(gameTable);
    SendLine("readyok");
}

void StartFreshGame() {
    // The engine's settings outlive a game; only the game starts afresh.
    const PlayOptions kept = options;
    StartNewGame(nullptr);
    options = kept;
    options.gameOver = 0;
    if (bookArea) FreeOpeningBook();
    LoadOpeningBook(nullptr);
    currentGame = {START_FEN, {}};
    RestoreGame();
}

void NewGameCommand(const Words&) { StartFreshGame(); }

// A position that cannot be set up leaves the last good one in place.
void PositionCommand(const Words& words) {
    size_t next = 2;
    GameRecord record;
    if (words.size() >= 2 && words[1] == "startpos") {
        record.fen = START_FEN;
    } else if (words.size() >= 2 && words[1] == "fen") {
        for (; next < words.size() && words[next] != "moves"; next++) record.fen += words[next] + " ";
    } else {
        SendInfo("position needs startpos or fen <fen>, not " + (words.size() >= 2 ? words[1] : "nothing") +
                 "; the position stays as it was");
        return;
    }
    if (next < words.size() && words[next] != "moves") {
        SendInfo("position expects moves after the position, not " + words[next] + "; the position stays as it was");
        return;
    }
    for (next++; next < words.size(); next++) record.moves.push_back(words[next]);
    std::string error;
    if (!SetUpGame(record, error)) {
        SendInfo(error + "; the position stays as it was");
        RestoreGame();
        return;
    }
    currentGame = record;
}

void QuitCommand(const Words&) { quitRequested = 1; }
