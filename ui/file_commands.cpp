#include "file_commands.h"

#include <string>

#include "board_view.h"
#include "clock_view.h"
#include "colours.h"
#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/verdict.h"
#include "engine/search/clock.h"
#include "file_dialogs.h"
#include "message_box.h"
#include "game/game_moves.h"
#include "pgn_picker.h"
#include "game/listing.h"
#include "game/pgn_file.h"
#include "game/savefile.h"
#include "resource.h"
#include "resources/strings.h"
#include "turn.h"
#include "wide_text.h"

namespace {

constexpr const char* CAPTION = "Chess";

// The part of a path after its last backslash.
std::string NamePart(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// Shows "<prefix><name>" over window.
int NameBox(HWND window, const char* prefix, const std::string& path, UINT style) {
    return CentredMessageBox(window, (prefix + NamePart(path)).c_str(), CAPTION, style);
}

// 1 when path may be written: a new file, or one the user agreed to replace.
int MayWrite(HWND window, const std::string& path) {
    if (GetFileAttributesW(WideText(path.c_str()).c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
    return NameBox(window, "Replace Existing ", path, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

// 1 when a game was loaded from the file at path.
int LoadNamedGame(HWND window, const std::string& path) {
    if (GetFileAttributesW(WideText(path.c_str()).c_str()) == INVALID_FILE_ATTRIBUTES) {
        NameBox(window, "Cannot open file: ", path, MB_ICONQUESTION | MB_OK);
        return 0;
    }
    if (IsPgnFileName(path.c_str())) return LoadPgnFile(gamePosition, window, path.c_str(), PickPgnGame);
    return LoadGameFile(gamePosition, window, path.c_str());
}

// After a game was opened: its first position's side to move starts it,
// whoever plays it (a saved game without moves is saved on the user's turn),
// and a game over on the board opens over.
void StartOpenedGame(HWND window) {
    firstMover = GameStartSide(gamePosition);
    options.gameOver = 0;
    ClearVerdict();
    EndIfOverOnBoard();
    SetStatusText(STATUS_COMPUTER_MOVE, "");
    ClearMoveMarks(window);
}

}  // namespace

void CommandOpenGame(HWND window) {
    std::string path;
    if (AskOpenGameName(window, path) && LoadNamedGame(window, path)) StartOpenedGame(window);
    // Also after a refusal: a command held during the computer's turn took
    // that turn's place.
    GiveTurn(window, 0);
}

void OpenGameOnStart(HWND window, const char* path) {
    if (LoadNamedGame(window, path)) StartOpenedGame(window);
}

void CommandSaveGame(HWND window) {
    std::string path;
    GameFormat format = GameFormat::Pgn;
    if (!AskSaveGameName(window, path, format) || !MayWrite(window, path)) return;
    if (format == GameFormat::Pgn)
        SavePgnFile(gamePosition, window, path.c_str());
    else
        SaveGameFile(gamePosition, window, path.c_str());
}

void CommandListGame(HWND window) {
    std::string path;
    if (AskListingName(window, path) && MayWrite(window, path)) WriteGameListing(gamePosition, window, path.c_str());
}
