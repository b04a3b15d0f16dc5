#include "move_list.h"

#include <string>
#include <vector>

#include "engine/position/board.h"
#include "engine/position/tables.h"
#include "game/game_moves.h"
#include "layout.h"
#include "resource.h"
#include "window_state.h"

namespace {

// One line per move pair; a game that starts with Black to move begins
// with "12... e5".
std::vector<std::string> MoveLines() {
    ReplayGame(gamePosition);
    const GameRecord& record = gameRecord;
    std::vector<std::string> lines;
    const int firstBlack = record.startSide == BLACK ? 1 : 0;
    for (int i = 0; i < record.moves; i++) {
        const int number = record.startFullmove + (i + firstBlack) / 2;
        if ((i + firstBlack) % 2 == 0)
            lines.push_back(std::to_string(number) + ". " + record.san[i]);
        else if (i == 0)
            lines.push_back(std::to_string(number) + "... " + record.san[i]);
        else
            lines.back() += std::string(" ") + record.san[i];
    }
    return lines;
}

std::string LineAt(HWND list, int index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void CreateMoveList(HWND window, HINSTANCE instance) {
    CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "",
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOSEL | LBS_NOINTEGRALHEIGHT, 0, 0, MOVE_LIST_WIDTH, 0,
                    window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MOVE_LIST)), instance, nullptr);
    PlaceMoveList(window);
    ScaleMoveList(window);
}

void ScaleMoveList(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    if (!list) return;
    // The list measures its rows by the font it is given.
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    // Taller rows show fewer lines: the last move stays in view.
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (count > 0) SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}

void PlaceMoveList(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    if (!list) return;
    RECT panel = SidePanelRect(window);
    MoveWindow(list, panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top, TRUE);
}

void RefreshMoveList(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    // While the board is set up the Game List does not belong to the board;
    // before the engine has started there is no game.
    if (!list || setupMode || !rayNext) return;
    const std::vector<std::string> lines = MoveLines();
    // Only the lines that changed are rewritten, so the list does not flicker.
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    int same = 0;
    while (same < count && same < static_cast<int>(lines.size()) && LineAt(list, same) == lines[same]) same++;
    while (count > same) SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(--count), 0);
    for (size_t i = static_cast<size_t>(same); i < lines.size(); i++)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines[i].c_str()));
    if (!lines.empty()) SendMessageA(list, LB_SETTOPINDEX, lines.size() - 1, 0);
}
