#include "file_commands.h"

#include <cstdio>

#include "board_view.h"
#include "clock_view.h"
#include "colours.h"
#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "file_dialogs.h"
#include "message_box.h"
#include "game/game_moves.h"
#include "game/listing.h"
#include "game/pgn_file.h"
#include "game/savefile.h"
#include "resource.h"
#include "resources/strings.h"
#include "turn.h"

namespace {

constexpr const char* CAPTION = "Chess";

// Shows "<prefix><name>" over window.
int NameBox(HWND window, const char* prefix, const char* name, UINT style) {
    char text[sizeof "Replace Existing " + FILE_NAME_SIZE];
    std::snprintf(text, sizeof text, "%s%s", prefix, name);
    return CentredMessageBox(window, text, CAPTION, style);
}

// Asks for a file to write; 1 when fileInfo then holds the full path to
// write to (a new file, or an existing one the user agreed to replace).
int AskWriteTarget(HWND window, const char* defaultName, const char* extension, OFSTRUCT& fileInfo) {
    char name[FILE_NAME_SIZE];
    int existed = 0;
    if (!AskSaveName(window, defaultName, extension, existed, name, fileInfo)) return 0;
    if (existed) return NameBox(window, "Replace Existing ", name, MB_ICONQUESTION | MB_YESNO) == IDYES;
    // The dialog made the new file where the typed name said, which may be
    // another folder: resolve that path, not the bare name.
    char path[OFS_MAXPATHNAME];
    lstrcpynA(path, fileInfo.szPathName, sizeof path);
    return OpenFile(path, &fileInfo, OF_PARSE) != HFILE_ERROR;
}

// 1 when a game was loaded from the file the user chose.
int OpenChosenGame(HWND window) {
    char name[FILE_NAME_SIZE];
    OFSTRUCT fileInfo{};
    if (!AskOpenName(window, "*.chs", ".chs", 0, name, fileInfo)) return 0;
    HFILE file = OpenFile(name, &fileInfo, OF_REOPEN);
    if (file == HFILE_ERROR) {
        NameBox(window, "Cannot open file: ", name, MB_ICONQUESTION | MB_OK);
        return 0;
    }
    _lclose(file);
    if (IsPgnFileName(fileInfo.szPathName)) return LoadPgnFile(gamePosition, window, fileInfo.szPathName);
    return LoadGameFile(gamePosition, window, fileInfo.szPathName);
}

}  // namespace

void CommandOpenGame(HWND window) {
    if (OpenChosenGame(window)) {
        // The side its first position has to move, whoever plays it; a saved
        // game without moves is saved on the user's turn.
        firstMover = GameStartSide(gamePosition);
        options.gameOver = 0;
        EndIfOverOnBoard();
        SetStatusText(STATUS_COMPUTER_MOVE, "");
        ClearMoveMarks(window);
    }
    // Also after a refusal: a command held during the computer's turn took
    // that turn's place.
    GiveTurn(window, 0);
}

void CommandSaveGame(HWND window) {
    OFSTRUCT fileInfo{};
    if (!AskWriteTarget(window, "chess.chs", ".chs", fileInfo)) return;
    if (IsPgnFileName(fileInfo.szPathName))
        SavePgnFile(gamePosition, window, fileInfo.szPathName);
    else
        SaveGameFile(gamePosition, window, fileInfo.szPathName);
}

void CommandListGame(HWND window) {
    OFSTRUCT fileInfo{};
    if (AskWriteTarget(window, "chess.lst", ".lst", fileInfo))
        WriteGameListing(gamePosition, window, fileInfo.szPathName);
}
