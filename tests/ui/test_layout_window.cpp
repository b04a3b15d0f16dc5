// The view's scale: a resized or maximised window scales the board, its hit
// test, its pieces and the status windows by one factor; never below 1x.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/search/level.h"
#include "engine/search/strength.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/layout.h"
#include "ui/level_dialog.h"
#include "ui/mouse.h"
#include "ui/pieces.h"
#include "ui/resource.h"
#include "ui/shell.h"
#include "ui/window_state.h"

namespace {

class LayoutTest : public MainWindowTest {
  protected:
    SIZE initial;
    void SetUp() override {
        MainWindowTest::SetUp();
        RECT rect;
        GetWindowRect(window, &rect);
        initial = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    // Under load the X server may confirm a size late: wait until the
    // window has the size asked for.
    void Resize(int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        PumpUntil(
            [&] {
                RECT rect;
                GetWindowRect(window, &rect);
                return rect.right - rect.left == width && rect.bottom - rect.top == height;
            },
            3000);
        PumpMessages();
    }

    // The height of the move list's text as drawn: the pixel rows of its
    // client area that differ from the background.
    int ListInkHeight() {
        HWND list = GetDlgItem(window, IDC_MOVE_LIST);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        RECT client;
        GetClientRect(list, &client);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC screen = GetDC(list), dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const unsigned* pixels = static_cast<const unsigned*>(bits);
        const unsigned background = pixels[client.right - 1];
        int inked = 0;
        for (int y = 0; y < client.bottom; y++)
            for (int x = 0; x < client.right; x++)
                if (pixels[y * client.right + x] != background) {
                    inked++;
                    break;
                }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(list, screen);
        return inked;
    }

    // The first and last pixel columns of a status window's client area that
    // differ from its background, as the screen shows them (-1 for none).
    std::pair<int, int> StatusInkColumns(int id) {
        HWND status = GetDlgItem(window, id);
        InvalidateRect(status, nullptr, TRUE);
        UpdateWindow(status);
        RECT client;
        GetClientRect(status, &client);
        HDC screen = GetDC(status);
        const COLORREF background = GetPixel(screen, 0, 0);
        std::pair<int, int> ink = {-1, -1};
        for (int x = 0; x < client.right; x++)
            for (int y = 0; y < client.bottom; y++)
                if (GetPixel(screen, x, y) != background) {
                    if (ink.first < 0) ink.first = x;
                    ink.second = x;
                    break;
                }
        ReleaseDC(status, screen);
        return ink;
    }

    // The sizes of 1x, about 1.25x, 1.5x and 2x.
    std::vector<SIZE> Scalings() {
        RECT client;
        GetClientRect(window, &client);
        std::vector<SIZE> sizes;
        for (int quarters : {0, 1, 2, 4})
            sizes.push_back({initial.cx + client.right * quarters / 4, initial.cy + client.bottom * quarters / 4});
        return sizes;
    }

    // A text as a status window draws it, in its font: its width on one
    // line, and the height it takes broken into lines of the window's width.
    struct TextMeasure {
        SIZE line;
        int wrappedHeight;
    };
    TextMeasure Measure(int id, const std::string& text) {
        HWND status = GetDlgItem(window, id);
        RECT wrapped;
        GetClientRect(status, &wrapped);
        HDC dc = GetDC(status);
        const HFONT font = reinterpret_cast<HFONT>(SendMessageA(status, WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        TextMeasure measure;
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &measure.line);
        DrawTextA(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
        measure.wrappedHeight = wrapped.bottom;
        SelectObject(dc, old);
        ReleaseDC(status, dc);
        return measure;
    }

    RECT StatusRect(int id) {
        RECT rect;
        GetWindowRect(GetDlgItem(window, id), &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

}  // namespace

TEST_F(LayoutTest, TheWindowCanBeResizedAndMaximised) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(viewScale, VIEW_SCALE_ONE) << "at 96 DPI the window opens at 1x";
    ShowWindow(window, SW_MAXIMIZE);
    PumpMessages();
    EXPECT_GT(viewScale, VIEW_SCALE_ONE);
    ShowWindow(window, SW_RESTORE);
    PumpMessages();
    EXPECT_EQ(viewScale, VIEW_SCALE_ONE);
}

TEST_F(LayoutTest, NeverSmallerThanTheBoardAtTheScreensDpi) {
    MINMAXINFO info = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, initial.cx);
    EXPECT_EQ(info.ptMinTrackSize.y, initial.cy);
    // Programmatic sizes below it are possible; the board keeps its 1x size.
    Resize(200, 150);
    EXPECT_EQ(viewScale, VIEW_SCALE_ONE);
    EXPECT_EQ(CornerPoint(8, 0).x, 416);
}

TEST_F(LayoutTest, OneFactorScalesBoardHitTestPiecesAndStatusWindows) {
    const RECT turnBefore = StatusRect(IDC_STATUS_TURN), labelBefore = StatusRect(IDC_STATUS_COMPUTER_LABEL);
    // Twice the client area: twice the scale.
    RECT client;
    GetClientRect(window, &client);
    Resize(initial.cx + client.right, initial.cy + client.bottom);
    ASSERT_GE(viewScale, 2 * VIEW_SCALE_ONE - 8);
    ASSERT_LE(viewScale, 2 * VIEW_SCALE_ONE + 8);
    EXPECT_NEAR(CornerPoint(0, 0).x, 64, 1);
    EXPECT_NEAR(CornerPoint(8, 0).x, 832, 2);
    EXPECT_NEAR(CornerPoint(0, 8).y, 20, 1);
    EXPECT_NEAR(pieceSize, 64, 1);
    for (int s = 0; s < 64; s++) {
        POINT centre = SquareCentre(s);
        EXPECT_EQ(SquareAt(centre.x, centre.y), s);
    }
    EXPECT_EQ(SquareAt(CornerPoint(4, 8).x, CornerPoint(4, 8).y - 2), -1) << "above the back edge";
    EXPECT_EQ(SquareAt(CornerPoint(4, 0).x, CornerPoint(4, 0).y), -1) << "the front edge";
    // The status windows moved and grew with the board, and still do not meet.
    const RECT turn = StatusRect(IDC_STATUS_TURN), label = StatusRect(IDC_STATUS_COMPUTER_LABEL),
               move = StatusRect(IDC_STATUS_COMPUTER_MOVE);
    EXPECT_NEAR(turn.top, 2 * turnBefore.top, 2);
    EXPECT_GT(turn.bottom - turn.top, turnBefore.bottom - turnBefore.top);
    EXPECT_GT(label.right - label.left, labelBefore.right - labelBefore.left);
    EXPECT_LE(move.bottom, label.top) << "\"My move is\" stays above \"Computer:\"";
    // A click lands on the square drawn there.
    ClickSquare(window, 12);
    EXPECT_EQ(selectedSquare, 12);
    ClickAt(window, 2, 2);
    // Back to the first size: 1x again, every rebuilt thing with it.
    Resize(initial.cx, initial.cy);
    EXPECT_EQ(viewScale, VIEW_SCALE_ONE);
    EXPECT_EQ(pieceSize, 32);
    EXPECT_EQ(scaledPieceBitmaps[KING][PIECE_MASK], pieceBitmaps[KING][PIECE_MASK]);
    RECT back = StatusRect(IDC_STATUS_TURN);
    EXPECT_TRUE(EqualRect(&back, &turnBefore));
}

// The move list's text scales with the board and the status texts: at twice
// the client area its text and its rows are twice as tall.
TEST_F(LayoutTest, TheMoveListsTextScalesWithTheBoard) {
    HWND list = GetDlgItem(window, IDC_MOVE_LIST);
    ASSERT_NE(list, nullptr);
    for (const char* line : {"1. e4 e5", "2. Nf3 Nc6"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    auto rowHeight = [&] { return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); };
    const int rowBefore = rowHeight(), inkBefore = ListInkHeight();
    ASSERT_GT(inkBefore, 0);
    RECT client;
    GetClientRect(window, &client);
    Resize(initial.cx + client.right, initial.cy + client.bottom);
    ASSERT_NEAR(viewScale, 2 * VIEW_SCALE_ONE, 8);
    EXPECT_EQ(SendMessageA(list, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(statusFont));
    EXPECT_NEAR(rowHeight(), 2 * rowBefore, 2);
    const int inkScaled = ListInkHeight();
    EXPECT_GE(inkScaled, inkBefore * 17 / 10) << inkBefore << " pixel rows of text at 1x";
    EXPECT_LE(inkScaled, inkBefore * 23 / 10) << inkBefore << " pixel rows of text at 1x";
    Resize(initial.cx, initial.cy);
    EXPECT_EQ(rowHeight(), rowBefore);
    EXPECT_EQ(ListInkHeight(), inkBefore);
}

TEST_F(LayoutTest, ScaledPiecesKeepTheirMasksHardEdge) {
    RECT client;
    GetClientRect(window, &client);
    Resize(initial.cx + client.right / 2, initial.cy + client.bottom / 2);
    ASSERT_GT(pieceSize, 32);
    // Every scaled pixel is one of the picture's pixels: the mask still covers
    // the body exactly where the nearest picture pixels say so.
    HDC dc = CreateCompatibleDC(nullptr);
    for (int piece = PAWN; piece <= KING; piece++) {
        SelectObject(dc, scaledPieceBitmaps[piece][PIECE_BODY]);
        std::string body, mask;
        for (int y = 0; y < pieceSize; y++)
            for (int x = 0; x < pieceSize; x++) body += GetPixel(dc, x, y) == 0 ? '#' : '.';
        SelectObject(dc, scaledPieceBitmaps[piece][PIECE_MASK]);
        for (int y = 0; y < pieceSize; y++)
            for (int x = 0; x < pieceSize; x++) mask += GetPixel(dc, x, y) == 0 ? '#' : '.';
        for (size_t i = 0; i < body.size(); i++)
            if (body[i] == '#') {
                ASSERT_EQ(mask[i], '#') << "piece " << piece << " pixel " << i;
            }
    }
    DeleteDC(dc);
}

TEST_F(LayoutTest, TheSidePanelGetsTheRoomRightOfTheBoard) {
    RECT panel = SidePanelRect(window), area = BoardAreaRect();
    EXPECT_EQ(panel.left, 498);
    EXPECT_EQ(area.right, 448);
    EXPECT_EQ(area.bottom, 287);
    RECT client;
    GetClientRect(window, &client);
    Resize(initial.cx + client.right, initial.cy + client.bottom);
    panel = SidePanelRect(window);
    area = BoardAreaRect();
    GetClientRect(window, &client);
    EXPECT_NEAR(area.right, 896, 2);
    EXPECT_EQ(panel.right, client.right);
    EXPECT_GE(panel.left, area.right);
}

TEST(Manifest, DeclaresPerMonitorDpiAwareness) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    std::string manifest(text, SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"),
              std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

TEST_F(LayoutTest, MovedToAScreenOfAnotherDpiItLaysOutForIt) {
    RECT rect;
    GetWindowRect(window, &rect);
    RECT suggested = {rect.left, rect.top, rect.left + (rect.right - rect.left) * 3 / 2,
                      rect.top + (rect.bottom - rect.top) * 3 / 2};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    EXPECT_EQ(screenDpi, 144);
    EXPECT_GE(viewScale, VIEW_SCALE_ONE * 3 / 2);
    EXPECT_GE(CornerPoint(8, 0).x, 624) << "416 at 1.5x or more";
    MINMAXINFO info = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_GT(info.ptMinTrackSize.x, initial.cx) << "the smallest size follows the DPI";
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&rect));
    PumpMessages();
    EXPECT_EQ(viewScale, VIEW_SCALE_ONE);
}

// The buttons under the move list scale with the side panel: at twice the
// client area they are twice as tall and wide, still under the list, their
// texts in the status font.
TEST_F(LayoutTest, TheStepButtonsScaleWithTheSidePanel) {
    auto place = [&](int id) {
        RECT rect;
        GetWindowRect(GetDlgItem(window, id), &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const RECT before = place(IDM_BROWSE_END);
    RECT client;
    GetClientRect(window, &client);
    Resize(initial.cx + client.right, initial.cy + client.bottom);
    ASSERT_NEAR(viewScale, 2 * VIEW_SCALE_ONE, 8);
    const RECT after = place(IDM_BROWSE_END);
    EXPECT_NEAR(after.bottom - after.top, 2 * (before.bottom - before.top), 2);
    EXPECT_NEAR(after.right - after.left, 2 * (before.right - before.left), 4);
    RECT list;
    GetWindowRect(GetDlgItem(window, IDC_MOVE_LIST), &list);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_EQ(after.top, list.bottom);
    EXPECT_EQ(SendMessageA(GetDlgItem(window, IDM_BROWSE_END), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(statusFont));
    Resize(initial.cx, initial.cy);
    const RECT back = place(IDM_BROWSE_END);
    EXPECT_TRUE(EqualRect(&back, &before));
}

// Every level the window can show under the clocks is read in full, on one
// line of its status window, and that window keeps clear of the board, the
// move list and the other status windows, at 1x and scaled up.
TEST_F(LayoutTest, EveryLevelTextFitsOnOneLineBesideTheBoard) {
    constexpr int levels[] = {800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, FULL_STRENGTH, MASTER_LEVEL};
    constexpr int others[] = {IDC_STATUS_COMPUTER_MOVE, IDC_STATUS_COMPUTER_LABEL, IDC_STATUS_COMPUTER_CLOCK,
                              IDC_STATUS_USER_LABEL, IDC_STATUS_USER_CLOCK};
    for (const SIZE& size : Scalings()) {
        Resize(size.cx, size.cy);
        SCOPED_TRACE("scale " + std::to_string(viewScale * 100 / VIEW_SCALE_ONE) + "%");
        const RECT place = StatusRect(IDC_STATUS_LEVEL);
        // The board's right edge is a straight line, furthest right at its front.
        const POINT front = CornerPoint(8, 0), back = CornerPoint(8, 8);
        const int edge = front.x - (front.x - back.x) * (front.y - place.bottom) / (front.y - back.y);
        EXPECT_GT(place.left, edge) << "clear of the board";
        EXPECT_LE(place.right, MoveListRect(window).left) << "clear of the move list";
        for (int other : others) {
            RECT otherPlace = StatusRect(other), common;
            EXPECT_FALSE(IntersectRect(&common, &place, &otherPlace)) << "clear of status window " << other;
        }
        RECT inside;
        GetClientRect(GetDlgItem(window, IDC_STATUS_LEVEL), &inside);
        for (int level : levels) {
            ChooseLevel(level);
            const std::string text = WindowText(window, IDC_STATUS_LEVEL);
            SCOPED_TRACE(text);
            const TextMeasure measure = Measure(IDC_STATUS_LEVEL, text);
            EXPECT_LE(measure.line.cx, inside.right) << "the text is wider than its window";
            EXPECT_LE(measure.wrappedHeight, inside.bottom) << "the text wraps";
            // Centred on one line, its ink runs from its first letter to its last.
            const std::pair<int, int> ink = StatusInkColumns(IDC_STATUS_LEVEL);
            const int slack = measure.line.cy / 4;
            EXPECT_LE(ink.first, (inside.right - measure.line.cx) / 2 + slack) << "its first letter";
            EXPECT_GE(ink.second, (inside.right + measure.line.cx) / 2 - slack) << "its last letter";
        }
    }
    ChooseLevel(FULL_STRENGTH);
}

// No status window reaches into the side panel, whose move list and step
// buttons it would cover (the scaled font's widest letter is wide for its
// height), and the widest texts of the windows beside it still fit.
TEST_F(LayoutTest, NoStatusWindowReachesIntoTheSidePanel) {
    constexpr int ids[] = {IDC_STATUS_COMPUTER_SIDE,  IDC_STATUS_TURN,       IDC_STATUS_COMPUTER_MOVE,
                           IDC_STATUS_COMPUTER_CLOCK, IDC_STATUS_USER_CLOCK, IDC_STATUS_COMPUTER_LABEL,
                           IDC_STATUS_USER_LABEL,     IDC_STATUS_LEVEL};
    const struct {
        int id;
        const char* text;
    } lines[] = {
        {IDC_STATUS_COMPUTER_SIDE, "Computer is white"},
        {IDC_STATUS_TURN, "It is White's turn (check)"},
        {IDC_STATUS_COMPUTER_MOVE, "My move is e7e8q"},
        {IDC_STATUS_COMPUTER_LABEL, "Computer:"},
    };
    for (const SIZE& size : Scalings()) {
        Resize(size.cx, size.cy);
        SCOPED_TRACE("scale " + std::to_string(viewScale * 100 / VIEW_SCALE_ONE) + "%");
        const int panel = SidePanelRect(window).left;
        for (int id : ids) EXPECT_LE(StatusRect(id).right, panel) << "status window " << id;
        for (const auto& line : lines) {
            RECT inside;
            GetClientRect(GetDlgItem(window, line.id), &inside);
            EXPECT_LE(Measure(line.id, line.text).wrappedHeight, inside.bottom) << line.text << " wraps";
        }
    }
}
