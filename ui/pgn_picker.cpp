/*
 * Lets the user choose one game from a list of PGN games. PickPgnGame points shownGames at the
 * caller's vector and runs a modal dialog; FillList adds one row per game in the same order, so
 * the selected row's number is the game's index. OK or a double-click ends the dialog with that
 * index, Cancel with -1.
 */
#include "pgn_picker.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "dialogs.h"
#include "resource.h"
#include "wide_text.h"

namespace {

struct Column {
    const wchar_t* title;
    int width;  // in dialog units
};
// The order is tied to the tags array in CellText: a column added or moved here must change there
// too.
constexpr Column COLUMNS[] = {{L"#", 18},      {L"White", 70}, {L"Black", 70},
                              {L"Result", 34}, {L"Date", 44},  {L"Event", 100}};

const std::vector<PgnGameTags>* shownGames;

// A cell's text: the game's number, then its tags in column order.
std::wstring CellText(const PgnGameTags& game, size_t index, int column) {
    const std::string* tags[] = {&game.white, &game.black, &game.result, &game.date, &game.event};
    // Column 0 has no tag, hence the shift by one: column 3, the result, takes tags[2]. The number
    // shown counts from 1, the index from 0.
    return column == 0 ? std::to_wstring(index + 1) : WideText(tags[column - 1]->c_str());
}

void FillList(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_PGN_GAME_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int c = 0; c < static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]); c++) {
        // The width goes in as the right edge, which MapDialogRect scales horizontally into
        // pixels.
        RECT width{0, 0, COLUMNS[c].width, 0};
        MapDialogRect(dialog, &width);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(COLUMNS[c].title);
        column.cx = width.right;
        column.iSubItem = c;
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    for (size_t i = 0; i < shownGames->size(); i++) {
        for (int c = 0; c < static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]); c++) {
            std::wstring text = CellText((*shownGames)[i], i, c);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.iSubItem = c;
            item.pszText = &text[0];
            // Column 0 creates the row and the later columns fill its cells, so it has to come
            // first.
            SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    LVITEMW first{};
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    SetFocus(list);
}

// The selected row, -1 when there is none.
int SelectedGame(HWND dialog) {
    // Starting from -1 lets the search find row 0 as well.
    return static_cast<int>(
        SendDlgItemMessageW(dialog, IDC_PGN_GAME_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

INT_PTR CALLBACK PickerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        FillList(dialog);
        // The focus was set on the list.
        return FALSE;
    case WM_NOTIFY: {
        const NMHDR* note = reinterpret_cast<const NMHDR*>(lParam);
        if (note->idFrom == IDC_PGN_GAME_LIST && note->code == NM_DBLCLK && SelectedGame(dialog) >= 0)
            EndDialog(dialog, SelectedGame(dialog));
        return TRUE;
    }
    case WM_COMMAND:
        // With no row selected OK does nothing and the dialog stays open.
        if (LOWORD(wParam) == IDOK && SelectedGame(dialog) >= 0) EndDialog(dialog, SelectedGame(dialog));
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, -1);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int PickPgnGame(WindowHandle window, const std::vector<PgnGameTags>& games) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    // The list view class must be registered before the dialog is created, or its creation fails.
    InitCommonControlsEx(&controls);
    shownGames = &games;
    HWND owner = static_cast<HWND>(window);
    return static_cast<int>(DialogBoxParamW(InstanceOf(owner), MAKEINTRESOURCEW(IDD_PGN_GAMES), owner, PickerProc, 0));
}
