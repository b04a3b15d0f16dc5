// The engine's live analysis in the real window: Ctrl+A shows the panel, the
// arrow and the evaluation bar, the panel reads the analysis of the position
// shown (pasted or browsed), and Ctrl+A again takes them all away.
#include <windows.h>

#include <array>
#include <string>

#include "dialog_driver.h"
#include "window_test_support.h"

#include "engine/position/options.h"
#include "engine/search/driver.h"
#include "engine/search/state.h"
#include "ui/board_geometry.h"
#include "ui/colours.h"
#include "ui/analysis_worker.h"
#include "ui/keyboard.h"
#include "ui/layout.h"
#include "ui/live_analysis.h"
#include "ui/resource.h"
#include "ui/turn_state.h"
#include "ui/window_state.h"

namespace {

// Squares count from a1 = 0 along each rank, so a square is 8 * row + column: d8 is 8 * 7 + 3 =
// 59.
constexpr int D1 = 3, D8 = 59, E2 = 12, E4 = 28;
// White's part of the evaluation bar (evaluation_bar.cpp).
constexpr COLORREF WHITE_PART = 0x00FFFFFF;
// Deep enough for the computer's search to report lines before it moves.
constexpr int COMPUTER_DEPTH = 6;
// White mates with 1. Rd8#, since Black's own pawns on f7, g7 and h7 shut the king in. The d-file
// is otherwise empty, which leaves the arrow's path free of pieces.
constexpr const char* BACK_RANK_MATE = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";
// Six half-moves, so White is to move at move 4 and one step back leaves Black to move at move 3.
constexpr const char* RUY_LOPEZ = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6";
// Longer than the move list has rows for.
constexpr const char* LONG_GAME =
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 "
    "11. Nbd2 Bb7 12. Bc2 Re8 13. Nf1 Bf8 14. Ng3 g6 15. a4 c5 16. d5 c4 17. Bg5 h6 18. Be3 Nc5 19. Qd2 h5 "
    "20. Bg5 Be7 21. Nxh5 Nxh5 22. Bxe7 Qxe7 23. Qh6 Qf8 24. Qxh5 gxh5 25. Nh2";
// Long enough for a search of a few plies on a loaded machine.
constexpr int ANALYSIS_WAIT_MS = 15000;

// Averages the four corners of the drawn square. It takes a screen square, so passing board
// squares such as D1 relies on the board not being reversed.
POINT Centre(int screenSquare) {
    POINT quad[4];
    SquareQuad(screenSquare % 8, screenSquare / 8, quad);
    return POINT{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4,
                 (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4};
}

// Fifths of the way between two points.
POINT Between(POINT a, POINT b, int fifths) {
    // Multiplying before dividing keeps the integer arithmetic from cutting the fraction to zero:
    // for a span of 100 and 2 fifths it gives 100 * 2 / 5 = 40.
    return POINT{a.x + (b.x - a.x) * fifths / 5, a.y + (b.y - a.y) * fifths / 5};
}

// Runs each test in the real window with a shallow computer search. The analysis switch, the line
// count and the depth are globals that outlast a test, so the fixture puts them back afterwards.
class AnalysisWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Command(IDM_BOOK);
        keptLines = analysisLines;
        keptDepth = gameSettings.maxSearchDepth;
        gameSettings.maxSearchDepth = 2;
    }

    void TearDown() override {
        // The command is a toggle, so it is sent just when the analysis is on. It has to come
        // before the base TearDown, while there is still a window to receive it.
        if (analysisOn) Command(IDM_ENGINE_ANALYSIS);
        analysisLines = keptLines;
        gameSettings.maxSearchDepth = keptDepth;
        BYTE state[256] = {};
        // PressControlA returns early if its assertion fails, which would leave Ctrl held down for
        // later tests. Clearing the state here covers that case.
        SetKeyboardState(state);
        MainWindowTest::TearDown();
    }

    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's next
        // lines still run.
        ASSERT_TRUE(PumpMessages());
    }

    // Ctrl+A as the message loop takes it.
    void PressControlA() {
        BYTE state[256] = {};
        // The high bit of a key's byte marks it as held down. SetKeyboardState changes the state
        // for the calling thread, so the shortcut has to be translated on this same thread.
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        MSG message = {window, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
        ASSERT_TRUE(TranslateShortcut(message));
        // Ctrl is released before the queue is pumped, so that messages handled there don't see it
        // as held.
        SetKeyboardState(std::array<BYTE, 256>{}.data());
        ASSERT_TRUE(PumpMessages());
    }

    void Paste(const char* text) {
        PutClipboardText(window, text);
        Command(IDM_PASTE);
    }

    std::string PanelText() { return WindowText(window, IDC_ANALYSIS_PANEL); }

    bool PanelShows(const std::string& what) {
        // The text is read afresh on each check, because the panel changes as results come in. A
        // false result means the text did not turn up within the wait.
        return PumpUntil([&] { return PanelText().find(what) != std::string::npos; }, ANALYSIS_WAIT_MS);
    }

    bool AnalysisChecked() {
        HMENU popup = GetSubMenu(GetMenu(window), MENU_POS_ANALYSIS);
        // Sends what Windows sends when a menu is about to open, giving the window its chance to
        // update the check marks before they are read.
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MENU_POS_ANALYSIS);
        return (GetMenuState(popup, IDM_ENGINE_ANALYSIS, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    // Whether the move list shows its last row whole.
    bool LastRowShown() {
        HWND list = GetDlgItem(window, IDC_MOVE_LIST);
        const LRESULT rows = SendMessageA(list, LB_GETCOUNT, 0, 0);
        RECT row = {}, inside = {};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(rows - 1), reinterpret_cast<LPARAM>(&row));
        GetClientRect(list, &inside);
        // With an empty list the index asked for above is -1 and the rectangle means nothing,
        // hence the test for rows > 0. The top is checked as well, since a row scrolled off above
        // the list has a negative one.
        return rows > 0 && row.top >= 0 && row.bottom <= inside.bottom;
    }

    COLORREF Pixel(POINT at) {
        // Without RDW_INVALIDATE this paints just what the program itself has marked as out of
        // date. A change the program forgets to invalidate therefore shows up as an old pixel and
        // fails the test.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(window);
        const COLORREF colour = GetPixel(dc, at.x, at.y);
        ReleaseDC(window, dc);
        return colour;
    }

    POINT BarMiddle() {
        const RECT bar = EvaluationBarRect();
        return POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    }

    // The values found at SetUp, for TearDown to put back.
    int keptLines = 1;
    int keptDepth = 0;
};

}  // namespace

TEST_F(AnalysisWindowTest, ControlAChecksTheItemAndShowsThePanelAndTheBar) {
    EXPECT_FALSE(AnalysisChecked()) << "off by default";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
    EXPECT_EQ(Pixel(BarMiddle()), backgroundColor);
    // Measured before the panel appears, because the panel is expected to take over exactly this
    // top edge.
    const RECT listBefore = [&] {
        RECT r;
        GetWindowRect(GetDlgItem(window, IDC_MOVE_LIST), &r);
        return r;
    }();
    PressControlA();
    EXPECT_TRUE(AnalysisChecked());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
    EXPECT_NE(Pixel(BarMiddle()), backgroundColor);
    // The panel takes the side panel's top; the move list moves down under it.
    RECT panel, list;
    GetWindowRect(GetDlgItem(window, IDC_ANALYSIS_PANEL), &panel);
    GetWindowRect(GetDlgItem(window, IDC_MOVE_LIST), &list);
    EXPECT_EQ(panel.top, listBefore.top);
    EXPECT_GE(list.top, panel.bottom);
    // The start position's analysis: a depth, a speed and a line from move 1.
    EXPECT_TRUE(PanelShows("1. ")) << PanelText();
    EXPECT_NE(PanelText().find("nodes/s"), std::string::npos) << PanelText();
}

TEST_F(AnalysisWindowTest, APastedMateInOneShowsItsScoreLineArrowAndFullBar) {
    Paste(BACK_RANK_MATE);
    PressControlA();
    ASSERT_TRUE(PanelShows("#1")) << PanelText();
    EXPECT_NE(PanelText().find("1. Rd8#"), std::string::npos) << PanelText();
    const POINT d1 = Centre(D1), d8 = Centre(D8);
    // Fifths 1 to 4 leave out both ends, where the rook and the arrow's tip would make the colour
    // less certain.
    for (int fifths = 1; fifths <= 4; fifths++)
        EXPECT_EQ(Pixel(Between(d1, d8, fifths)), arrowColor) << fifths << " fifths from d1 to d8";
    // White mates: the bar is White's all the way.
    const RECT bar = EvaluationBarRect();
    EXPECT_EQ(Pixel(POINT{(bar.left + bar.right) / 2, bar.top + 2}), 0x00FFFFFFu);

    // Off again: panel, arrow and bar go, the board's own colours are back.
    PressControlA();
    EXPECT_FALSE(AnalysisChecked());
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
    for (int fifths = 1; fifths <= 4; fifths++) {
        // The d-file between the two ends is empty in this position, so with the arrow gone each
        // sample must be one of the two square colours.
        const COLORREF colour = Pixel(Between(d1, d8, fifths));
        EXPECT_TRUE(colour == blackSquareColor || colour == whiteSquareColor)
            << fifths << " fifths: " << std::hex << colour;
    }
    EXPECT_EQ(Pixel(BarMiddle()), backgroundColor);
}

TEST_F(AnalysisWindowTest, AGameOverOnTheBoardSaysSoAndFillsTheBarForTheWinner) {
    const struct {
        const char* fen;
        const char* text;
        double whiteShare;  // of the bar's height, whichever way the board is turned
    } cases[] = {
        {"3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "Checkmate", 1.0},
        {"6rk/8/8/8/8/8/5PPP/1q4K1 w - - 0 1", "Checkmate", 0.0},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "Stalemate", 0.5},
    };
    PressControlA();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        // Each case starts from a live position, so that the bar must change.
        Paste(RUY_LOPEZ);
        // Waiting for the live line proves that the last case's text has gone. Two cases in a row
        // expect "Checkmate", and without this step the second could pass on the first one's text.
        ASSERT_TRUE(PanelShows("  4. ")) << PanelText();
        Paste(c.fen);
        ASSERT_TRUE(PanelShows(c.text)) << PanelText();
        EXPECT_EQ(PanelText().find("Depth"), std::string::npos) << PanelText();
        // The bar's inside, its frame left out.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const RECT bar = EvaluationBarRect();
        const int middle = (bar.left + bar.right) / 2;
        HDC dc = GetDC(window);
        int white = 0;
        for (int y = bar.top + 1; y < bar.bottom - 1; y++) white += GetPixel(dc, middle, y) == WHITE_PART;
        ReleaseDC(window, dc);
        // The two frame rows are taken off the height to match the rows counted. For a bar 202
        // pixels high, 200 rows are counted, and a share of 0.5 accepts roughly 90 to 110 white
        // ones.
        EXPECT_NEAR(static_cast<double>(white) / (bar.bottom - bar.top - 2), c.whiteShare, 0.05);
    }
}

TEST_F(AnalysisWindowTest, BrowsingAnalysesThePositionShown) {
    Paste(RUY_LOPEZ);
    PressControlA();
    // White to move at move 4; one half-move back Black at move 3.
    ASSERT_TRUE(PanelShows("  4. ")) << PanelText();
    Command(IDM_BROWSE_BACK);
    ASSERT_TRUE(PanelShows("  3... ")) << PanelText();
    EXPECT_EQ(PanelText().find("  4. "), std::string::npos) << "the line starts from the position shown";
    Command(IDM_BROWSE_FORWARD);
    ASSERT_TRUE(PanelShows("  4. ")) << PanelText();
    // The earlier line must have been replaced, not added to.
    EXPECT_EQ(PanelText().find("3... "), std::string::npos) << PanelText();
}

TEST_F(AnalysisWindowTest, WhileTheComputerThinksThePanelShowsItsSearch) {
    gameSettings.maxSearchDepth = COMPUTER_DEPTH;
    PressControlA();
    // The live analysis must be seen working first, or finding it at rest later would prove
    // nothing.
    ASSERT_TRUE(PanelShows("  1. ")) << PanelText();
    ClickSquare(window, E2);
    ClickSquare(window, E4);
    bool searchShown = false, analysing = true;
    // Ends at the first sight of Black's line during the computer's search, or once the reply is
    // played and the search is over, so a missed line doesn't use up the whole wait. The return
    // value is not needed, as searchShown carries the result.
    PumpUntil([&] {
        if (searchNesting > 0 && PanelText().find("  1... ") != std::string::npos) {
            searchShown = true;
            // Sampled at that very moment, because the analysis starts again after the computer's
            // move. The flag begins as true, so never getting here also fails the test.
            analysing = AnalysisRunning();
        }
        return searchShown || (gamePosition.movesPlayed == 2 && searchNesting == 0);
    });
    EXPECT_TRUE(searchShown) << "the computer's answer to 1. e4 in the panel";
    EXPECT_FALSE(analysing) << "the live analysis rests meanwhile";
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    // The computer has moved: the analysis goes on from White's second move.
    EXPECT_TRUE(PanelShows("  2. ")) << PanelText();
    EXPECT_TRUE(AnalysisRunning());
}

TEST_F(AnalysisWindowTest, MoreLinesMakeThePanelTaller) {
    PressControlA();
    RECT one, three;
    GetWindowRect(GetDlgItem(window, IDC_ANALYSIS_PANEL), &one);
    Command(IDM_LINES_3);
    GetWindowRect(GetDlgItem(window, IDC_ANALYSIS_PANEL), &three);
    EXPECT_GT(three.bottom - three.top, one.bottom - one.top);
    HMENU popup = GetSubMenu(GetMenu(window), MENU_POS_ANALYSIS);
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MENU_POS_ANALYSIS);
    EXPECT_TRUE(GetMenuState(popup, IDM_LINES_3, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(popup, IDM_LINES_1, MF_BYCOMMAND) & MF_CHECKED);
    // The depth's row, then three lines, each from move 1.
    EXPECT_TRUE(PumpUntil(
        [&] {
            const std::string text = PanelText();
            int lines = 0;
            // Counts the places where a line starts at move 1, moving on one character after each
            // find so that the same one isn't counted twice.
            for (size_t at = text.find("  1. "); at != std::string::npos; at = text.find("  1. ", at + 1)) lines++;
            return lines == 3;
        },
        ANALYSIS_WAIT_MS))
        << PanelText();
}

TEST_F(AnalysisWindowTest, ThePanelKeepsTheGamesLastMoveInView) {
    Paste(LONG_GAME);
    // The baseline: the last row is in view before the panel takes any room from the list.
    ASSERT_TRUE(LastRowShown());
    PressControlA();
    EXPECT_TRUE(LastRowShown()) << "under one line";
    Command(IDM_LINES_3);
    EXPECT_TRUE(LastRowShown()) << "under three lines";
}

TEST_F(AnalysisWindowTest, TheHintIsDrawnAsAnArrowUntilTheNextMove) {
    SetPosition(window, BACK_RANK_MATE);
    // Planted directly, so the arrow's squares are known without waiting for a search to choose a
    // hint.
    hintMove = MakeMove(D1, D8);
    COLORREF during = 0;
    {
        // The hint's dialog holds up the command until it is answered, so the pixel is read from
        // inside the answer, before OK is pressed.
        DialogAnswerer answerer([&](HWND dialog) {
            during = Pixel(Between(Centre(D1), Centre(D8), 2));
            DialogAnswerer::PressOk(dialog);
        });
        Command(IDM_HINT);
        ASSERT_EQ(answerer.seen.size(), 1u);
        // rfind with position 0 can match just at the start, so this asks whether the text begins
        // with "try ".
        EXPECT_EQ(answerer.seen[0].text.rfind("try ", 0), 0u) << answerer.seen[0].text;
    }
    EXPECT_EQ(during, arrowColor);
    EXPECT_EQ(Pixel(Between(Centre(D1), Centre(D8), 2)), arrowColor);
    // A move takes it away.
    ClickSquare(window, 6);
    // The king goes from g1 (6) to h1 (7), which is not the hinted move: playing something else
    // must clear the arrow too.
    ClickSquare(window, 7);
    ASSERT_TRUE(PumpMessages());
    EXPECT_NE(Pixel(Between(Centre(D1), Centre(D8), 2)), arrowColor);
}

// Resets the globals directly instead of through the menu, as its tests close and reopen the
// window themselves.
class AnalysisFileTest : public DialogTest {
  protected:
    void TearDown() override {
        analysisOn = 0;
        analysisLines = 1;
        DialogTest::TearDown();
    }
};

TEST_F(AnalysisFileTest, TheStateIsKeptInChessIniFromOneRunToTheNext) {
    Command(IDM_ENGINE_ANALYSIS);
    Command(IDM_LINES_2);
    CloseWindow();
    const std::string ini = ReadIniText();
    EXPECT_NE(ini.find("[Analysis]\r\nEngine=1\r\nLines=2\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Arrow=00FF0000"), std::string::npos) << ini;
    // Memory is set back to the defaults, so the values found after reopening must have come from
    // the file.
    analysisOn = 0;
    analysisLines = 1;
    OpenWindow();
    EXPECT_EQ(analysisOn, 1);
    EXPECT_EQ(analysisLines, 2);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
    Command(IDM_ENGINE_ANALYSIS);
    CloseWindow();
    EXPECT_NE(ReadIniText().find("[Analysis]\r\nEngine=0\r\n"), std::string::npos) << ReadIniText();
    OpenWindow();
    EXPECT_EQ(analysisOn, 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
}

class AnalysisIniTest : public AnalysisFileTest {
  protected:
    // The ini file has to be in place before the window first opens, so each test opens the window
    // itself.
    bool OpenWindowAtStart() override { return false; }
};

// A hand-edited value that is not one the program writes keeps the default.
TEST_F(AnalysisIniTest, ValuesTheProgramDoesNotWriteKeepTheDefaults) {
    // Covers a word, an empty value, numbers out of range on either side, and 11, which begins
    // with a valid digit and would pass if just the first character were read.
    for (const char* section : {"[Analysis]\r\nEngine=yes\r\nLines=9\r\n", "[Analysis]\r\nEngine=\r\nLines=0\r\n",
                                "[Analysis]\r\nEngine=11\r\nLines=-2\r\n"}) {
        SCOPED_TRACE(section);
        WriteIni(section);
        OpenWindow();
        EXPECT_EQ(analysisOn, 0);
        EXPECT_EQ(analysisLines, 1);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ANALYSIS_PANEL)));
        // Closed on each pass, so that the next section is read by a newly opened window.
        CloseWindow();
    }
}
