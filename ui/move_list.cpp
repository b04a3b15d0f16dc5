#include "move_list.h"

#include <string>
#include <vector>

#include "analysis_view.h"
#include "browse_state.h"
#include "engine/position/board.h"
#include "engine/position/tables.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "layout.h"
#include "resource.h"
#include "window_state.h"

namespace {

// The buttons under the list: start, back, forward and end; their ids are
// the commands they give.
struct StepButton {
    int id;
    const char* text;
};
constexpr StepButton stepButtons[] = {
    {IDM_BROWSE_START, "|<"},
    {IDM_BROWSE_BACK, "<"},
    {IDM_BROWSE_FORWARD, ">"},
    {IDM_BROWSE_END, ">|"},
};
constexpr int STEP_BUTTON_HEIGHT = 22;

// Where a row's text starts.
constexpr int ROW_TEXT_INSET = 2;

// 1 when the game's first move is Black's: the first row holds it alone.
int firstRowBlack = 0;
// The analysis's judgement of each ply (index ply - 1), and per row the
// better moves of its marked moves ("Best: Bxf7+"), drawn at the row's right.
std::vector<MoveJudgement> plyJudgements;
std::vector<std::string> rowBest;

int RowOfPly(int ply) { return (ply - 1 + firstRowBlack) / 2; }
int FirstPlyOfRow(int row) { return row == 0 && firstRowBlack ? 1 : 2 * row + 1 - firstRowBlack; }

// The characters [begin, end) of a row's move `index` (0 or 1): the words
// after its number. False when the row holds no such move.
bool MoveSpan(const std::string& line, int index, size_t& begin, size_t& end) {
    begin = line.find(' ');
    for (int i = 0; i < index && begin != std::string::npos; i++) begin = line.find(' ', begin + 1);
    if (begin == std::string::npos) return false;
    begin++;
    end = line.find(' ', begin);
    if (end == std::string::npos) end = line.size();
    return true;
}

// The width of a row's first n characters in the list's font, from the row's left.
int TextWidth(HDC dc, const std::string& line, size_t n) {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(n), &size);
    return ROW_TEXT_INSET + size.cx;
}

// One line per move pair; a game that starts with Black to move begins
// with "12... e5".
// A move marked by the analysis carries its mark, "Nxf7??".
std::vector<std::string> MoveLines() {
    ReplayGame(gamePosition);
    const GameAnalysis analysis = MatchGameAnalysis(gamePosition);
    plyJudgements = analysis.judgements;
    rowBest.clear();
    const GameRecord& record = gameRecord;
    std::vector<std::string> lines;
    const int firstBlack = record.startSide == BLACK ? 1 : 0;
    firstRowBlack = firstBlack;
    for (int i = 0; i < record.moves; i++) {
        const int number = record.startFullmove + (i + firstBlack) / 2;
        const bool judged = i < static_cast<int>(plyJudgements.size());
        const std::string san = std::string(record.san[i]) + (judged ? JudgementMark(plyJudgements[i]) : "");
        if ((i + firstBlack) % 2 == 0 || i == 0) {
            lines.push_back(std::to_string(number) + ((i + firstBlack) % 2 == 0 ? ". " : "... ") + san);
            rowBest.emplace_back();
        } else {
            lines.back() += " " + san;
        }
        if (judged && plyJudgements[i] != MoveJudgement::GOOD && !analysis.best[i].empty())
            rowBest.back() += (rowBest.back().empty() ? "Best: " : ", ") + analysis.best[i];
    }
    return lines;
}

COLORREF MarkColour(MoveJudgement judgement) {
    switch (judgement) {
    case MoveJudgement::INACCURACY:
        return INACCURACY_COLOUR;
    case MoveJudgement::MISTAKE:
        return MISTAKE_COLOUR;
    case MoveJudgement::BLUNDER:
        return BLUNDER_COLOUR;
    case MoveJudgement::GOOD:
        break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

// The marks of a row's judged moves in their colours, and its better moves at its right.
void DrawRowAnalysis(HDC dc, const RECT& row, int rowIndex, const std::string& line) {
    for (int index = 0; index < 2; index++) {
        const int ply = FirstPlyOfRow(rowIndex) + index;
        size_t begin, end;
        if (ply < 1 || ply > static_cast<int>(plyJudgements.size()) || !MoveSpan(line, index, begin, end)) continue;
        const std::string mark = JudgementMark(plyJudgements[ply - 1]);
        if (mark.empty() || end - begin < mark.size()) continue;
        SetTextColor(dc, MarkColour(plyJudgements[ply - 1]));
        TextOutA(dc, row.left + TextWidth(dc, line, end - mark.size()), row.top, mark.c_str(),
                 static_cast<int>(mark.size()));
    }
    if (rowIndex >= static_cast<int>(rowBest.size()) || rowBest[rowIndex].empty()) return;
    const std::string& best = rowBest[rowIndex];
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, best.c_str(), static_cast<int>(best.size()), &size);
    const int left = row.right - ROW_TEXT_INSET - size.cx;
    // Left out where the row's moves leave no room for it.
    if (left < row.left + TextWidth(dc, line, line.size()) + ROW_TEXT_INSET) return;
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    TextOutA(dc, left, row.top, best.c_str(), static_cast<int>(best.size()));
}

// The row of the move shown kept in view: its own while the game is browsed,
// the game's last as it stands.
void ShowCurrentRow(HWND list) {
    const LRESULT rows = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (browsedPly > 0)
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(RowOfPly(browsedPly)), FALSE);
    else if (rows > 0 && browsedPly < 0)
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(rows - 1), 0);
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
    // Drawn here, so that the move shown is marked, not its whole row.
    CreateWindowExA(
        WS_EX_CLIENTEDGE, "ListBox", "",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0,
        0, MOVE_LIST_WIDTH, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MOVE_LIST)), instance, nullptr);
    for (const StepButton& button : stepButtons)
        CreateWindowExA(0, "Button", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
    CreateAnalysisView(window, instance);
    PlaceMoveList(window);
    ScaleMoveList(window);
}

void ScaleMoveList(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    if (!list) return;
    // The list measures its rows by the font it is given.
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    for (const StepButton& button : stepButtons)
        if (HWND control = GetDlgItem(window, button.id))
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    // Taller rows show fewer lines.
    ShowCurrentRow(list);
}

void PlaceMoveList(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    if (!list) return;
    RECT panel = MoveListRect(window);
    const int buttonHeight = Scaled(STEP_BUTTON_HEIGHT);
    const int listBottom = panel.bottom - buttonHeight > panel.top ? panel.bottom - buttonHeight : panel.top;
    // The analysis takes what it needs under the list, above the buttons.
    const int analysisHeight = AnalysisViewHeight(panel.right - panel.left);
    const int analysisTop = listBottom - analysisHeight > panel.top ? listBottom - analysisHeight : panel.top;
    MoveWindow(list, panel.left, panel.top, panel.right - panel.left, analysisTop - panel.top, TRUE);
    // A shorter list keeps the rows it showed from the top.
    ShowCurrentRow(list);
    PlaceAnalysisView(window, RECT{panel.left, analysisTop, panel.right, listBottom});
    const int count = static_cast<int>(sizeof stepButtons / sizeof stepButtons[0]);
    const int width = panel.right - panel.left;
    for (int i = 0; i < count; i++)
        if (HWND button = GetDlgItem(window, stepButtons[i].id))
            MoveWindow(button, panel.left + width * i / count, listBottom, width * (i + 1) / count - width * i / count,
                       panel.bottom - listBottom, TRUE);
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
    // The move shown is drawn marked; the game as it stands shows its end.
    InvalidateRect(list, nullptr, TRUE);
    ShowCurrentRow(list);
    if (RefreshAnalysisView(window)) PlaceMoveList(window);
}

void DrawMoveListRow(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1) || !(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
    const int row = static_cast<int>(item.itemID);
    const std::string line = LineAt(item.hwndItem, row);
    HDC dc = item.hDC;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutA(dc, item.rcItem.left + ROW_TEXT_INSET, item.rcItem.top, line.c_str(), static_cast<int>(line.size()));
    size_t begin, end;
    const int index = browsedPly - FirstPlyOfRow(row);
    if (browsedPly > 0 && (index == 0 || index == 1) && MoveSpan(line, index, begin, end)) {
        RECT mark = {item.rcItem.left + TextWidth(dc, line, begin) - ROW_TEXT_INSET / 2, item.rcItem.top,
                     item.rcItem.left + TextWidth(dc, line, end) + ROW_TEXT_INSET / 2, item.rcItem.bottom};
        FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutA(dc, item.rcItem.left + TextWidth(dc, line, begin), item.rcItem.top, line.c_str() + begin,
                 static_cast<int>(end - begin));
    }
    DrawRowAnalysis(dc, item.rcItem, row, line);
    SelectObject(dc, old);
}

int MoveListPlyAtPointer(HWND window) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    if (!list) return -1;
    const DWORD at = GetMessagePos();
    POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(list, &point);
    const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word says the point lies below the last row.
    if (HIWORD(hit)) return -1;
    const int row = LOWORD(hit);
    const std::string line = LineAt(list, row);
    size_t begin, end;
    // "12. e4 e5" holds two moves, "12. e4" and "12... e5" one.
    if (!MoveSpan(line, 1, begin, end)) return FirstPlyOfRow(row);
    // Left of the second move's text is the first.
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    const int second = TextWidth(dc, line, begin - 1);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return FirstPlyOfRow(row) + (point.x < second ? 0 : 1);
}
