/*
 * A small first-in, first-out queue of window messages. HoldInput appends and asks a running
 * search to stop; RunHeldInput later empties it through the matching handlers and decides whether
 * the passing turn is posted again.
 */
#include "held_input.h"

#include "commands.h"
#include "engine/search/search.h"
#include "turn.h"
#include "window.h"

namespace {

struct HeldInput {
    UINT message;
    WPARAM wParam;
    AfterHeldInput after;
};

// A stopped search dispatches nothing more, so little can pile up here.
constexpr int HELD_INPUT_SIZE = 8;
HeldInput held[HELD_INPUT_SIZE];
int heldCount = 0;

}  // namespace

void HoldInput(UINT message, WPARAM wParam, AfterHeldInput after) {
    if (searchNesting > 0) stopSearch = 1;
    if (heldCount == HELD_INPUT_SIZE) {
        MessageBeep(MB_OK);
        return;
    }
    held[heldCount++] = HeldInput{message, wParam, after};
}

int InputHeld() { return heldCount > 0; }

void ClearHeldInput() { heldCount = 0; }

void RunHeldInput(HWND window, UINT turn) {
    unsigned postedBefore = turnMessagesPosted;
    bool ownTurn = false;
    while (heldCount > 0) {
        // Copied out and removed before it runs, so a handler that holds or clears input finds the
        // queue consistent.
        HeldInput input = held[0];
        heldCount--;
        for (int i = 0; i < heldCount; i++) held[i] = held[i + 1];
        // One OWN_TURN input settles it for the whole run, whatever follows.
        ownTurn = ownTurn || input.after == AfterHeldInput::OWN_TURN;
        if (input.message == WM_COMMAND)
            RunCommand(window, LOWORD(input.wParam));
        else if (input.message == MSG_USER_MOVE)
            OnUserMove(window, input.wParam);
        else
            OnSetupMove(window, input.wParam);
    }
    if (turnMessagesPosted == postedBefore && !ownTurn) PostTurnMessage(window, turn);
}
