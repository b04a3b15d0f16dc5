/*
 * Brings a popup's greyed items and marks in line with the current state. UpdateMenuState picks
 * the popup by its position in the menu, reads the game, option and search globals afresh, and
 * sets the items to match. It keeps no state of its own, so the marks are as current as the last
 * call.
 */
#include "menu_state.h"

#include <cstdint>

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "engine/search/book.h"
#include "game/game_clock.h"
#include "live_analysis.h"
#include "play_preferences.h"
#include "resource.h"
#include "take_back.h"

namespace {

void Grey(HMENU popup, int command, bool greyed) {
    EnableMenuItem(popup, command, MF_BYCOMMAND | (greyed ? MF_GRAYED : MF_ENABLED));
}

void Check(HMENU popup, int command, bool checked) {
    CheckMenuItem(popup, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void UpdateMenuState(HWND, HMENU popup, LPARAM popupInfo) {
    // The system menu carries 1 in the high word, so comparing the whole
    // value leaves it (and Colors) untouched.
    switch (static_cast<uint32_t>(popupInfo)) {
    case MENU_POS_FILE:
        Grey(popup, IDM_RESIGN, options.gameOver != 0);
        Grey(popup, IDM_OFFER_DRAW, options.gameOver != 0);
        break;
    case MENU_POS_EDIT:
        Grey(popup, IDM_REVIEW, gamePosition.movesPlayed <= 0);
        Grey(popup, IDM_TAKE_BACK, gamePosition.movesPlayed <= 0);
        Grey(popup, IDM_REDO, !RedoAvailable());
        Grey(popup, IDM_UNDO, gamePosition.movesPlayed <= 0);
        // Needs two moves: with movesPlayed at 1 this item is greyed while IDM_TAKE_BACK and
        // IDM_UNDO are enabled.
        Grey(popup, IDM_REMOVE, gamePosition.movesPlayed <= 1);
        break;
    case MENU_POS_OPTIONS:
        Check(popup, IDM_HASH, gameTable.hashOn != 0);
        Check(popup, IDM_COORDINATES, options.coordinatesOn != 0);
        Check(popup, IDM_TONE, options.toneOn != 0);
        Check(popup, IDM_BOTH, options.bothSides != 0);
        // The mark follows the pointer itself, not an option flag: null means unmarked.
        Check(popup, IDM_BOOK, bookLines != nullptr);
        Check(popup, IDM_SEARCH_STATS, options.statsShown != 0);
        Check(popup, IDM_AUTO_REVERSE, autoReverse != 0);
        Check(popup, IDM_LOSE_ON_TIME, loseOnTime != 0);
        break;
    case MENU_POS_SKILL:
        Check(popup, IDM_RANDOM, gameSearch.eval.randomMargin != 0);
        // Inverted on purpose: the mark shows while easy mode is off.
        Check(popup, IDM_EASY, options.easyMode == 0);
        break;
    case MENU_POS_SIDE:
        Check(popup, IDM_REVERSE, options.reverseBoard != 0);
        // The two tests are complements, so exactly one side is marked; a value other than BLACK
        // counts as white.
        Check(popup, IDM_BLACK, options.computerColor == BLACK);
        Check(popup, IDM_WHITE, options.computerColor != BLACK);
        break;
    case MENU_POS_ANALYSIS:
        Check(popup, IDM_ENGINE_ANALYSIS, analysisOn != 0);
        // Marks one item of the range and clears the rest, which needs consecutive ids from
        // IDM_LINES_1: with analysisLines at 2, IDM_LINES_1 + 1 gets the mark.
        CheckMenuRadioItem(popup, IDM_LINES_1, IDM_LINES_1 + MAX_PANEL_LINES - 1, IDM_LINES_1 + analysisLines - 1,
                           MF_BYCOMMAND);
        break;
    default:
        break;
    }
}
