// Skill "&Level ...": the playing level chosen by rating, and the play
// options that go with it.
#include "level_dialog.h"

#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/options.h"
#include "engine/search/helpers.h"
#include "engine/search/level.h"
#include "engine/search/state.h"
#include "engine/search/strength.h"
#include "game/ini_number.h"
#include "game/play_settings.h"
#include "message_box.h"
#include "resource.h"

namespace {

// Radio button IDC_LEVEL_FIRST + i offers levelRatings[i].
constexpr int levelRatings[] = {800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, FULL_STRENGTH, MASTER_LEVEL};
static_assert(sizeof levelRatings / sizeof levelRatings[0] == IDC_LEVEL_LAST - IDC_LEVEL_FIRST + 1,
              "one button per level");

// The depth limit a new game gives: above what the search runs.
constexpr int NEW_GAME_DEPTH = 29;

int workingRating;

constexpr int THREADS_TEXT = 16;

void ShowThreads(HWND dialog) {
    char text[THREADS_TEXT];
    FormatIniNumber(masterThreads, text, sizeof text);
    SetDlgItemTextA(dialog, IDC_LEVEL_THREADS, text);
}

// The cores typed for Master; false, with a box saying what is wanted and
// the number in force shown again, for anything else.
bool ReadThreads(HWND dialog, int& threads) {
    char text[THREADS_TEXT] = "";
    GetDlgItemTextA(dialog, IDC_LEVEL_THREADS, text, sizeof text);
    if (ReadIniNumber(text, THREADS_MIN, THREADS_MAX, threads)) return true;
    CentredMessageBox(dialog, "Type the number of cores for Master (1 to 64).", "Playing Level",
                      MB_ICONWARNING | MB_OK);
    ShowThreads(dialog);
    return false;
}

// The button of a rating, 0 (none marked) for a rating the dialog does not
// offer, as chess.ini may hold.
int ButtonOfRating(int rating) {
    for (int i = 0; i <= IDC_LEVEL_LAST - IDC_LEVEL_FIRST; i++)
        if (levelRatings[i] == rating) return IDC_LEVEL_FIRST + i;
    return 0;
}

INT_PTR CALLBACK LevelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        workingRating = CurrentLevel();
        CheckRadioButton(dialog, IDC_LEVEL_FIRST, IDC_LEVEL_LAST, ButtonOfRating(workingRating));
        ShowThreads(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id >= IDC_LEVEL_FIRST && id <= IDC_LEVEL_LAST) {
            workingRating = levelRatings[id - IDC_LEVEL_FIRST];
            CheckRadioButton(dialog, IDC_LEVEL_FIRST, IDC_LEVEL_LAST, id);
            return TRUE;
        }
        int threads = masterThreads;
        if (id == IDOK && !ReadThreads(dialog, threads)) return TRUE;
        if (id == IDOK || id == IDCANCEL) {
            if (id == IDOK) masterThreads = threads;
            EndDialog(dialog, id == IDOK);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

void ChooseLevel(int rating) {
    SetLevel(rating);
    // The level is the whole of the skill: no depth limit and no random
    // term beside it, and a weaker level thinks only on its own time.
    gameSettings.maxSearchDepth = NEW_GAME_DEPTH;
    gameSearch.eval.randomMargin = 0;
    if (strengthRating != FULL_STRENGTH) options.easyMode = 1;
    ShowLevel();
}

void CommandLevel(HWND window) {
    if (DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(IDD_LEVEL), window, LevelDialogProc, 0) == 1)
        ChooseLevel(workingRating);
}

void ShowLevel() {
    char rating[16];
    FormatLevel(CurrentLevel(), rating, sizeof rating);
    char text[32];
    wsprintfA(text, "Level: %s", rating);
    SetStatusText(IDC_STATUS_LEVEL, text);
}
