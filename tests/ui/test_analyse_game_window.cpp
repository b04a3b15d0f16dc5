// Analyse Game in the real window: every position scored on the analysis
// worker, the blunder marked in the move list in its colour, the graph under
// the list browsing the game, and Cancel or a move ending the run at once.
#include <windows.h>

#include "dialog_driver.h"
#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "game/game_analysis.h"
#include "game/game_moves.h"
#include "ui/analyse_game.h"
#include "ui/analysis_view.h"
#include "ui/analysis_worker.h"
#include "ui/browse_state.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

constexpr int H5 = 39, H4 = 31;
// 3... Nf6 lets 4. Qxf7 mate: a blunder whatever the engine thinks of the rest.
constexpr const char* BLUNDERED = "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6";
constexpr int BLUNDERED_PLIES = 6;
constexpr int BLUNDER_ROW = 2;
// Short enough for a quick test, long enough for a real score.
constexpr int QUICK_MS = 40;
// A run that would last minutes unless something ends it.
constexpr int SLOW_MS = 60000;

class AnalyseGameTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
        analysisMsOverride = QUICK_MS;
    }
    void TearDown() override {
        analysisMsOverride = 0;
        MainWindowTest::TearDown();
    }

    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        ASSERT_TRUE(PumpMessages());
    }

    void Paste(const char* text) {
        PutClipboardText(window, text);
        Command(IDM_PASTE);
        ASSERT_EQ(gamePosition.movesPlayed, BLUNDERED_PLIES);
    }

    void AnalyseToTheEnd() {
        SendMessageA(window, WM_COMMAND, IDM_ANALYSE_GAME, 0);
        ASSERT_TRUE(GameAnalysisRunning());
        ASSERT_TRUE(PumpUntil([] { return !GameAnalysisRunning(); }));
        ASSERT_TRUE(PumpMessages());
    }

    HWND Child(int id) { return GetDlgItem(window, id); }

    std::string Row(int row) {
        char text[128] = "";
        SendMessageA(Child(IDC_MOVE_LIST), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The pixels of a list row painted in colour.
    int RowPixels(int row, COLORREF colour) {
        HWND list = Child(IDC_MOVE_LIST);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT rect;
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        HDC dc = GetDC(list);
        int count = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++) count += GetPixel(dc, x, y) == colour;
        ReleaseDC(list, dc);
        return count;
    }

    bool Shown(int id) { return IsWindowVisible(Child(id)) != 0; }
};

class AnalysedReviewTest : public DialogTest {};

}  // namespace

// The game's analysis marks the moves in Review too, and only those it judged.
TEST_F(AnalysedReviewTest, TheMarksShowInTheReviewedMoves) {
    PlayMoves({"e2e4", "e7e5", "d1h5"});
    ReplayGame(gamePosition);
    KeepGameAnalysis(gamePosition, JudgedAnalysis({20, 30, 25, -400}, {"e4", "e5", "Nf3", ""}, WHITE));
    std::vector<std::string> lines;
    QueueAnswer([&](HWND dialog) {
        lines = ListLines(dialog, IDC_REVIEW_LIST);
        SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    SendMessageA(window, WM_COMMAND, IDM_REVIEW, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].find('?'), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].find('?'), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("??\t"), std::string::npos) << lines[2];
}

TEST_F(AnalyseGameTest, TheBlunderIsMarkedInItsColourWithTheBetterMove) {
    Paste(BLUNDERED);
    SendMessageA(window, WM_COMMAND, IDM_ANALYSE_GAME, 0);
    EXPECT_TRUE(Shown(IDC_ANALYSIS_PROGRESS));
    EXPECT_TRUE(Shown(IDM_CANCEL_ANALYSIS));
    ASSERT_TRUE(PumpUntil([] { return !GameAnalysisRunning(); }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_FALSE(Shown(IDC_ANALYSIS_PROGRESS));
    EXPECT_FALSE(Shown(IDM_CANCEL_ANALYSIS));
    EXPECT_TRUE(Shown(IDC_EVAL_GRAPH));
    EXPECT_EQ(Row(BLUNDER_ROW), "3. Bc4 Nf6??");
    EXPECT_GT(RowPixels(BLUNDER_ROW, BLUNDER_COLOUR), 0);
    EXPECT_EQ(RowPixels(0, BLUNDER_COLOUR), 0);
    // "Best: ..." is drawn grey beside it.
    EXPECT_GT(RowPixels(BLUNDER_ROW, GetSysColor(COLOR_GRAYTEXT)), 0);
    char summary[256] = "";
    GetDlgItemTextA(window, IDC_ANALYSIS_SUMMARY, summary, sizeof summary);
    EXPECT_NE(std::string(summary).find("Black: "), std::string::npos) << summary;
    EXPECT_NE(std::string(summary).find("1 blunder,"), std::string::npos) << summary;
}

TEST_F(AnalyseGameTest, ClickingTheGraphShowsThatPosition) {
    Paste(BLUNDERED);
    AnalyseToTheEnd();
    HWND graph = Child(IDC_EVAL_GRAPH);
    RECT client;
    GetClientRect(graph, &client);
    for (int ply : {3, 0, 5}) {
        const int x = ply * (client.right - 1) / BLUNDERED_PLIES;
        PostMessageA(graph, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, client.bottom / 2));
        ASSERT_TRUE(PumpMessages());
        EXPECT_EQ(browsedPly, ply);
    }
    EXPECT_EQ(gamePosition.movesPlayed, BLUNDERED_PLIES);
}

TEST_F(AnalyseGameTest, CancelStopsAtOnceAndTheWindowGoesOn) {
    analysisMsOverride = SLOW_MS;
    Paste(BLUNDERED);
    SendMessageA(window, WM_COMMAND, IDM_ANALYSE_GAME, 0);
    ASSERT_TRUE(AnalysisRunning());
    // The window answers while it runs: browsing, then the button itself.
    Command(IDM_BROWSE_START);
    EXPECT_EQ(browsedPly, 0);
    SendMessageA(Child(IDM_CANCEL_ANALYSIS), BM_CLICK, 0, 0);
    EXPECT_FALSE(AnalysisRunning());
    EXPECT_FALSE(GameAnalysisRunning());
    ASSERT_TRUE(PumpMessages());
    EXPECT_FALSE(Shown(IDC_ANALYSIS_PROGRESS));
    EXPECT_FALSE(Shown(IDC_EVAL_GRAPH));
    EXPECT_EQ(Row(BLUNDER_ROW), "3. Bc4 Nf6");
    Command(IDM_BROWSE_END);
    EXPECT_EQ(browsedPly, -1);
}

TEST_F(AnalyseGameTest, AMoveOnTheBoardCancelsIt) {
    analysisMsOverride = SLOW_MS;
    Paste(BLUNDERED);
    SendMessageA(window, WM_COMMAND, IDM_ANALYSE_GAME, 0);
    ASSERT_TRUE(AnalysisRunning());
    // The queen steps back; the computer answers.
    ClickSquare(window, H5);
    ClickSquare(window, H4);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, BLUNDERED_PLIES + 2);
    EXPECT_FALSE(GameAnalysisRunning());
    EXPECT_FALSE(AnalysisRunning());
    EXPECT_FALSE(Shown(IDC_ANALYSIS_PROGRESS));
    EXPECT_EQ(Row(BLUNDER_ROW), "3. Bc4 Nf6");
}

TEST_F(AnalyseGameTest, TheSummaryHasRoomForAllItsRowsAboveTheStepButtons) {
    Paste(BLUNDERED);
    AnalyseToTheEnd();
    HWND summary = Child(IDC_ANALYSIS_SUMMARY);
    ASSERT_TRUE(Shown(IDC_ANALYSIS_SUMMARY));
    RECT box, buttons;
    GetWindowRect(summary, &box);
    GetWindowRect(Child(IDM_BROWSE_START), &buttons);
    EXPECT_LE(box.bottom, buttons.top);
    // The rows its text wraps into at its width, in its own font.
    char text[256] = "";
    GetWindowTextA(summary, text, sizeof text);
    HDC dc = GetDC(summary);
    const HGDIOBJ former = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(summary, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, box.right - box.left, 0};
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, former);
    ReleaseDC(summary, dc);
    EXPECT_GE(box.bottom - box.top, needed.bottom) << text;
}
