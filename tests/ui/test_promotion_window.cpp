// The promotion dialog 273: Queen preselected, the chosen piece played, no
// way to refuse.
#include <windows.h>

#include <functional>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "ui/promotion.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Posts the pawn move a7-a8 to the real window and lets a DialogAnswerer operate the dialog that
// opens while PumpMessages handles the move. The answerer has to exist before the pump, and its
// callback is where the open dialog can be inspected. Afterwards the tests read the captions and
// texts it has seen and the global gamePosition.
constexpr int A7 = 48, A8 = 56;

class PromotionTest : public MainWindowTest {
  protected:
    // The base class comes first, because the command needs its window. The low depth limit keeps
    // the computer's answer short.
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        gameSettings.maxSearchDepth = 2;
    }
};

// BM_CLICK makes the button act as if pressed, including the notice to its dialog, and this has
// been handled on return.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

int Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

TEST_F(PromotionTest, TheChosenPieceIsPlayed) {
    struct Case {
        const char* what;
        std::function<void(HWND)> answer;
        int piece;
    };
    const Case cases[] = {
        {"Knight, then Ok",
         [](HWND d) {
             Click(d, IDC_PROMOTE_KNIGHT);
             Click(d, IDOK);
         },
         KNIGHT},
        {"Bishop, then Ok",
         [](HWND d) {
             Click(d, IDC_PROMOTE_BISHOP);
             Click(d, IDOK);
         },
         BISHOP},
        {"Rook, then Ok",
         [](HWND d) {
             Click(d, IDC_PROMOTE_ROOK);
             Click(d, IDOK);
         },
         ROOK},
        {"Ok alone", [](HWND d) { Click(d, IDOK); }, QUEEN},
        {"the close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, QUEEN},
        {"Knight, then the close box",
         [](HWND d) {
             Click(d, IDC_PROMOTE_KNIGHT);
             PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
         },
         KNIGHT},
        {"Escape, then Ok",
         [](HWND d) {
             // IDCANCEL is the command a dialog gets for Escape. It is sent, not posted, so its
             // effect can be checked on the next line.
             SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
             EXPECT_TRUE(IsWindowVisible(d)) << "Escape leaves the dialog open";
             Click(d, IDOK);
         },
         QUEEN},
    };
    for (const Case& c : cases) {
        // A pawn more for White: a knight or bishop alone would leave a dead position.
        SetPosition(window, "8/P6k/8/8/8/8/1P6/K7 w - - 0 1");
        bool queenFirst = false, onlyQueen = false;
        DialogAnswerer answerer([&](HWND dialog) {
            // The selection is read before the case's answer changes it; after the pump the dialog
            // is gone.
            queenFirst = Checked(dialog, IDC_PROMOTE_QUEEN);
            onlyQueen = !Checked(dialog, IDC_PROMOTE_KNIGHT) && !Checked(dialog, IDC_PROMOTE_BISHOP) &&
                        !Checked(dialog, IDC_PROMOTE_ROOK);
            c.answer(dialog);
        });
        PostMessageA(window, MSG_USER_MOVE, A7 * 256 + A8, 0);
        ASSERT_TRUE(PumpMessages());
        ASSERT_EQ(answerer.seen.size(), 1u) << c.what;
        EXPECT_EQ(answerer.seen[0].caption, "Promote Pawn");
        EXPECT_TRUE(queenFirst && onlyQueen) << "Queen is preselected";
        // Black has just a king on h7, which cannot reach a8 in one move, so the new piece is
        // still there after the computer's answer.
        EXPECT_EQ(gamePosition.squarePiece[A8], c.piece) << c.what;
        EXPECT_EQ(gamePosition.squareColor[A8], WHITE);
        EXPECT_EQ(gamePosition.movesPlayed, 2) << "played, and the computer answered";
        EXPECT_TRUE(PositionIsConsistent(gamePosition));
    }
}

TEST_F(PromotionTest, TheDialogComesBeforeTheMoveIsJudged) {
    // The white king is in check: the promotion does not help.
    SetPosition(window, "7k/P7/8/8/8/8/8/K6r w - - 0 1");
    DialogAnswerer answerer;
    PostMessageA(window, MSG_USER_MOVE, A7 * 256 + A8, 0);
    ASSERT_TRUE(PumpMessages());
    // The boxes are recorded in the order they opened: first the choice of piece, then the
    // refusal. The rook on h1 still attacks the king on a1 along the first rank, so the pawn stays
    // on a7 and the user is still to move.
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[0].caption, "Promote Pawn");
    EXPECT_EQ(answerer.seen[1].text, "Illegal move");
    EXPECT_EQ(gamePosition.squarePiece[A7], PAWN);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(userTurn, 1);
}
