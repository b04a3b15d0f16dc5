#include "window.h"

#include "analyse_game.h"
#include "analysis_panel.h"
#include "analysis_view.h"
#include "analysis_worker.h"
#include "board_arrow.h"
#include "board_view.h"
#include "browse.h"
#include "browse_state.h"
#include "clock_view.h"
#include "colours.h"
#include "commands.h"
#include "dialogs.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/book.h"
#include "engine/search/search.h"
#include "evaluation_bar.h"
#include "layout.h"
#include "live_analysis.h"
#include "menu_state.h"
#include "mouse.h"
#include "move_list.h"
#include "pieces.h"
#include "play_preferences.h"
#include "resource.h"
#include "search_worker.h"
#include "setup.h"
#include "take_back.h"
#include "status_windows.h"
#include "turn.h"
#include "window_state.h"
#include "engine/startup.h"

namespace {

constexpr const char* COLOUR_SECTION = "Chess";

// Sizes the window so that its client area holds the board area, a margin
// of 50 pixels beside it, the move list and one text line below it, all at
// the screen's DPI; at 96 DPI the client area is 498 pixels wide and the list.
void SizeWindow(HWND window) {
    SIZE size = WindowSizeForScale(DpiScale());
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
}

// Everything sized by the scale follows it: hit regions, piece pictures, the
// status windows' places and the move list's font; the whole window is
// repainted.
void FitViewToClient(HWND window) {
    if (!FitScaleToClient(window)) return;
    FreeHitRegions();
    BuildHitRegions();
    ScalePieceBitmaps();
    FitStatusWindows(window);
    ScaleMoveList(window);
    InvalidateRect(window, nullptr, TRUE);
}

void OnCreate(HWND window) {
    mainWindow = window;
    userTurn = 1;
    setupMode = 0;
    selectedSquare = -1;
    clickPending = 0;
    windowAlive = 1;
    highlightedSquare = -1;
    facedSide = WHITE;
    ResetTurnState();
    // A new window shows its own game, with nothing taken back to replay.
    browsedPly = -1;
    ForgetRedo();
    LoadColours(COLOUR_SECTION);
    LoadPlayPreferences();
    LoadStatsPlace();
    backgroundBrush = CreateSolidBrush(backgroundColor);
    pieceBitmapsLoaded = LoadPieceBitmaps(programInstance);
    InitLayout(window);
    HDC dc = GetDC(window);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    CreateStatusWindows(window, programInstance, metrics.tmMaxCharWidth, metrics.tmHeight + metrics.tmExternalLeading);
    sidePanelWidth = MOVE_LIST_WIDTH;
    SizeWindow(window);
    // Regions, pictures and places for the size the window now has.
    FitViewToClient(window);
    CreateMoveList(window, programInstance);
    CreateAnalysisPanel(window, programInstance);
    ShowLiveAnalysisViews(window);
    SetTimer(window, CLOCK_TIMER, CLOCK_TICK_MS, nullptr);
}

void OnDestroy(HWND window) {
    KillTimer(window, CLOCK_TIMER);
    DeleteObject(backgroundBrush);
    backgroundBrush = nullptr;
    CancelDrag(window);
    FreeHitRegions();
    FreePieceBitmaps();
    FreeLayout();
    // The main menu is not attached while the board is set up.
    if (setupMode && savedMenu) DestroyMenu(savedMenu);
    savedMenu = nullptr;
    if (bookArea) FreeOpeningBook();
    // The searches' threads must not find the engine's memory gone.
    StopAnalysis();
    EndSearchForGood();
    EngineShutdown();
    SaveColours(COLOUR_SECTION);
    SavePlayPreferences();
    SaveStatsPlace();
    windowAlive = 0;
    if (mainWindow == window) mainWindow = nullptr;
    PostQuitMessage(0);
}

void OnPaint(HWND window) {
    // The whole selected square is repainted, so that inverting it again
    // afterwards leaves all of it highlighted.
    if (selectedSquare != -1) InvalidateScreenSquare(window, selectedSquare);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    DrawBoard(dc, options.reverseBoard, blackSquareColor, whiteSquareColor);
    DrawMarks(dc, lastMoveColor, checkColor);
    if (options.coordinatesOn) DrawCoordinates(dc, options.reverseBoard, backgroundColor, textColor);
    // A dragged piece is drawn under the pointer, not on its square.
    int colours[64];
    for (int square = 0; square < 64; square++) colours[square] = displayColors[square];
    if (DraggedSquare() >= 0) colours[DraggedSquare()] = NEUTRAL;
    DrawPieces(dc, options.reverseBoard, displayPieces, colours, blackPieceColor, whitePieceColor);
    DrawBoardArrows(dc, arrowColor);
    DrawEvaluationBar(dc, options.reverseBoard);
    DrawDraggedPiece(dc);
    EndPaint(window, &paint);
    if (selectedSquare != -1) InvertSquare(window, selectedSquare);
}

void OnEraseBackground(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, backgroundBrush);
}

LRESULT OnStaticColour(HWND window, HDC dc) {
    SetBkColor(dc, backgroundColor);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    return reinterpret_cast<LRESULT>(backgroundBrush);
}

void OnInitMenuPopup(HWND window, HMENU popup, LPARAM popupInfo) {
    // An opened menu during the user's turn ends thinking on the user's time.
    if (userTurn) {
        StopComputerSearch();
        options.bothSides = 0;
    }
    if (!setupMode) UpdateMenuState(window, popup, popupInfo);
}

// A move must not be judged against a position a search is working on.
void OnMoveMessage(HWND window, UINT message, WPARAM squares) {
    // The analysis lets go of the board first, and starts again on whatever
    // the move leaves shown.
    StopLiveAnalysis();
    NoteShownPositionChanged(window);
    // Nor may a second turn chain start while a turn message is on its way.
    // A move on an earlier position shown may go on from there.
    if (message == MSG_USER_MOVE && browsedPly >= 0)
        PlayOnFromShown(window, squares);
    else if (TurnInProgress())
        HoldMove(message, squares);
    else if (message == MSG_USER_MOVE)
        OnUserMove(window, squares);
    else
        OnSetupMove(window, squares);
}

// Never smaller than the board at the screen's DPI.
void OnGetMinMaxInfo(HWND window, MINMAXINFO* info) {
    // Asked before WM_CREATE, when nothing is measured yet.
    if (mainWindow != window) return;
    SIZE smallest = WindowSizeForScale(DpiScale());
    info->ptMinTrackSize.x = smallest.cx;
    info->ptMinTrackSize.y = smallest.cy;
}

// An analysis's messages go to whoever asked for it.
void OnAnalysisMessage(HWND window, UINT message, WPARAM wParam) {
    const bool live = RunningAnalysisOwner() == AnalysisOwner::Live;
    if (message == MSG_ANALYSIS_REPORT && live)
        OnLiveAnalysisReport(window);
    else if (message == MSG_ANALYSIS_REPORT)
        OnGameAnalysisReport(window);
    else if (live)
        OnLiveAnalysisDone(window, wParam);
    else {
        OnGameAnalysisDone(window, wParam);
        // The live analysis rested while the game's ran.
        NoteShownPositionChanged(window);
    }
}

// Moved to a screen of another DPI: lay out for it in the size it suggests.
void OnDpiChanged(HWND window, WPARAM wParam, const RECT* suggested) {
    screenDpi = HIWORD(wParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitViewToClient(window);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        break;
    case WM_DESTROY:
        OnDestroy(window);
        break;
    case WM_PAINT:
        OnPaint(window);
        break;
    case WM_ERASEBKGND:
        OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLORSTATIC:
        return OnStaticColour(window, reinterpret_cast<HDC>(wParam));
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(window, reinterpret_cast<HMENU>(wParam), lParam);
        break;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(window, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_RBUTTONDOWN:
        if (setupMode) CyclePieceAt(window, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_KEYDOWN:
        if (setupMode && wParam == VK_ESCAPE) OnCommand(window, IDM_CANCEL_SETUP);
        break;
    case WM_TIMER:
        if (wParam == CLOCK_TIMER) {
            const int flagged = TickClock();
            if (flagged != NEUTRAL) EndOnTime(flagged);
        }
        break;
    case WM_ENABLE:
        // A dialog or box owned by the window disables it while it waits.
        if (wParam)
            ReleaseClocks();
        else
            HoldClocks();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_LBUTTONUP:
        OnLeftButtonUp(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_CAPTURECHANGED:
        CancelDrag(window);
        break;
    case WM_SIZE:
        if (mainWindow == window) FitViewToClient(window);
        PlaceAnalysisPanel(window);
        PlaceMoveList(window);
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(window, reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_DPICHANGED:
        OnDpiChanged(window, wParam, reinterpret_cast<const RECT*>(lParam));
        break;
    case WM_DRAWITEM:
        if (wParam == IDC_MOVE_LIST) {
            DrawMoveListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MOVE_LIST) {
            if (HIWORD(wParam) == LBN_SELCHANGE) OnMoveListPick(window);
            break;
        }
        if (LOWORD(wParam) == IDC_EVAL_GRAPH) {
            BrowseToPly(window, GraphPickedPly());
            break;
        }
        OnCommand(window, LOWORD(wParam));
        break;
    case MSG_USER_TURN:
    case MSG_COMPUTER_TURN:
        // The game changed (a move, a new game, a game opened or pasted): its analysis is another's.
        CancelGameAnalysisIfChanged(window);
        OnTurnMessage(window, message);
        break;
    case MSG_USER_MOVE:
    case MSG_SETUP_MOVE:
        OnMoveMessage(window, message, wParam);
        break;
    case MSG_SEARCH_DONE:
        OnSearchDone(window, wParam);
        break;
    case MSG_SEARCH_STATS:
        ShowPostedStats();
        ShowComputerSearchLine(window);
        break;
    case MSG_ANALYSIS_RESTART:
        OnAnalysisRestart(window);
        break;
    case MSG_ANALYSIS_REPORT:
    case MSG_ANALYSIS_DONE:
        OnAnalysisMessage(window, message, wParam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
