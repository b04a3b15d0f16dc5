#include "commands.h"

#include "analyse_game.h"
#include "board_view.h"
#include "clipboard.h"
#include "dialogs.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "game/verdict.h"
#include "engine/search/book.h"
#include "engine/search/driver.h"
#include "engine/search/hint.h"
#include "engine/search/search.h"
#include "colour_commands.h"
#include "file_commands.h"
#include "game/game_clock.h"
#include "game_commands.h"
#include "option_commands.h"
#include "game/ending.h"
#include "game/game_analysis.h"
#include "game/pgn_notes.h"
#include "game/undo.h"
#include "board_arrow.h"
#include "engine/position/legal.h"
#include "level_dialog.h"
#include "live_analysis.h"
#include "message_box.h"
#include "play_preferences.h"
#include "resource.h"
#include "setup.h"
#include "take_back.h"
#include "turn.h"
#include "browse.h"
#include "browse_state.h"
#include "window_state.h"
#include "engine/newgame.h"

namespace {

// When a command may run: at any time (it only changes options or shows
// something), or only between turns, followed by the given turn if it posts
// none itself. Between turns are the commands that replace the position or
// start a search, those that read the game (save, list, review) and the
// book's: during the computer's search its move is still to be played, and
// the search reads the book as it starts. Stepping through the game shows
// copies of the game, which the search does not touch: any time.
enum class Timing { ANY_TIME, BETWEEN_TURNS };

struct Command {
    int id;
    Timing timing;
    AfterHeldInput after;
    CommandAction run;
};

void NewGame(HWND window, int) {
    HoldWarnings();
    StartNewGame(window);
    ClearVerdict();
    ForgetReadGame();
    ForgetGameAnalysis();
    ForgetRedo();
    // What thinking on the user's time left belongs to the old game.
    ForgetSearch(gameSearch);
    if (bookArea) FreeOpeningBook();
    LoadOpeningBook(window);
    firstMover = WHITE;
    SetStatusText(STATUS_COMPUTER_MOVE, "");
    GiveTurn(window, 0);
    ShowHeldWarnings();
}

void Exit(HWND window, int) { DestroyWindow(window); }

// After a take-back the computer's last move is no longer on the board, and
// the turn is the user's again.
void TakenBack(HWND window) {
    SetStatusText(STATUS_COMPUTER_MOVE, "");
    GiveTurn(window, 0);
}

// Takes the last move back; when it was the user's own (the computer's
// answer was dropped, or the user's move ended the game), the user keeps
// their colour instead of taking over the other side.
void TakeBackUsersMove(HWND window) {
    const int user = options.opponentColor;
    const int mover = gamePosition.squareColor[MoveTo(gamePosition.gameList[gamePosition.movesPlayed].move)];
    TakeBackMove(gamePosition, window);
    if (mover == user && options.opponentColor != user) {
        options.opponentColor = user;
        options.computerColor = otherSide[user];
        if (FaceUsersSide(window)) RepaintBoard(window);
    }
}

// The user takes over the side that made the move taken back: the colours
// swap when that was the computer's move.
void Undo(HWND window, int) {
    if (gamePosition.movesPlayed > 0) TakeBackUsersMove(window);
    TakenBack(window);
}

// The user's last move goes, with the computer's answer when there is one:
// after the user's own game-ending move there is none, and the user is to
// move again either way.
void Remove(HWND window, int) {
    if (gamePosition.movesPlayed > 1) {
        const int answered = gamePosition.squareColor[MoveTo(gamePosition.gameList[gamePosition.movesPlayed].move)] !=
                             options.opponentColor;
        if (answered) {
            TakeBackMove(gamePosition, window);
            TakeBackMove(gamePosition, window);
        } else {
            TakeBackUsersMove(window);
        }
    }
    TakenBack(window);
}

void Toggle(int& flag) { flag = !flag; }

// The computer takes its new colour and moves when that side is to move, in
// a new search: what thinking on the user's time left was about another
// position. Otherwise the user has the turn with the other colour.
void ComputerPlays(HWND window, int computerColor) {
    options.computerColor = computerColor;
    options.opponentColor = otherSide[computerColor];
    ForgetSearch(gameSearch);
    if (FaceUsersSide(window)) RepaintBoard(window);
    GiveTurn(window, 1);
}

// A hint needs a position no search is working on, with the user to move.
void Hint(HWND window, int) {
    int available = !TurnInProgress() && !setupMode && !options.gameOver &&
                    SideToMove(gamePosition, firstMover) == options.opponentColor;
    // Drawn on the game's board, until it shows another position.
    if (available && browsedPly < 0 && IsLegalMove(gamePosition, options.opponentColor, hintMove)) {
        SetArrow(window, hintArrow, MoveCode(hintMove));
        UpdateWindow(window);
    }
    ShowHint(gamePosition, window, available ? options.opponentColor : NEUTRAL);
}

void Both(HWND window, int) {
    Toggle(options.bothSides);
    options.easyMode = 1;
    ForgetSearch(gameSearch);
    PostTurnMessage(window, MSG_USER_TURN);
}

void Book(HWND, int) {
    if (bookLines) {
        FreeOpeningBook();
        bookLines = nullptr;
    }
}

void Reverse(HWND window, int) {
    // A half-made move names screen squares of the old orientation.
    CancelHalfMadeMove(window);
    Toggle(options.reverseBoard);
    RepaintBoard(window);
}

// Switched on, it turns the board for the user's colour at once.
void AutoReverse(HWND window, int) {
    Toggle(autoReverse);
    if (!autoReverse) return;
    facedSide = NEUTRAL;
    if (FaceUsersSide(window)) RepaintBoard(window);
}

constexpr Command commands[] = {
    // File
    {IDM_NEW, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, NewGame},
    {IDM_OPEN, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { CommandOpenGame(w); }},
    {IDM_SAVE, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandSaveGame(w); }},
    {IDM_LIST, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandListGame(w); }},
    {IDM_EXIT, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, Exit},
    {IDM_ABOUT, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { ShowAbout(w); }},
    {IDM_RESIGN, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandResign(w); }},
    {IDM_OFFER_DRAW, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandOfferDraw(w); }},
    // Edit
    {IDM_SETUP, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN,
     [](HWND w, int) {
         CancelGameAnalysis(w);
         BeginSetup(w);
     }},
    {IDM_DONE, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { EndSetup(w); }},
    {IDM_CANCEL_SETUP, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { CancelSetup(w); }},
    {IDM_REVIEW, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { ShowReview(w); }},
    {IDM_UNDO, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, Undo},
    {IDM_REMOVE, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, Remove},
    {IDM_TAKE_BACK, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { CommandTakeBack(w); }},
    {IDM_REDO, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { CommandRedo(w); }},
    {IDM_BROWSE_START, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_BACK, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_FORWARD, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_END, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_MOVE_BACK, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_MOVE_FORWARD, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_BROWSE_PICK, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, BrowseCommand},
    {IDM_FORCE, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN,
     [](HWND w, int) { ComputerPlays(w, options.opponentColor); }},
    {IDM_COPY_POSITION, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandCopyPosition(w); }},
    {IDM_COPY_GAME, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandCopyGame(w); }},
    {IDM_PASTE, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { CommandPaste(w); }},
    // Options
    {IDM_TONE, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND, int) { Toggle(options.toneOn); }},
    {IDM_COORDINATES, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN,
     [](HWND w, int) {
         Toggle(options.coordinatesOn);
         RepaintBoard(w);
     }},
    {IDM_SEARCH_STATS, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandSearchStats(w); }},
    {IDM_HASH, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND, int) { Toggle(gameTable.hashOn); }},
    {IDM_BOTH, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, Both},
    {IDM_BOOK, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, Book},
    {IDM_AUTO_REVERSE, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, AutoReverse},
    {IDM_LOSE_ON_TIME, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND, int) { Toggle(loseOnTime); }},
    {IDM_A_WINDOW, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAskOption},
    {IDM_B_WINDOW, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAskOption},
    {IDM_CONTEMPT, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAskOption},
    // Skill
    {IDM_TIME, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandTimeLimits(w); }},
    {IDM_RANDOM, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN,
     [](HWND, int) { gameSearch.eval.randomMargin = gameSearch.eval.randomMargin ? 0 : 6; }},
    {IDM_EASY, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND, int) { Toggle(options.easyMode); }},
    {IDM_DEPTH, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAskOption},
    {IDM_LEVEL, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandLevel(w); }},
    // Side
    {IDM_REVERSE, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, Reverse},
    {IDM_SWITCH, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN,
     [](HWND w, int) { ComputerPlays(w, otherSide[options.computerColor]); }},
    {IDM_BLACK, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { ComputerPlays(w, BLACK); }},
    {IDM_WHITE, Timing::BETWEEN_TURNS, AfterHeldInput::OWN_TURN, [](HWND w, int) { ComputerPlays(w, WHITE); }},
    // Colors
    {IDM_BACKGROUND_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_BLACK_SQUARE_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_WHITE_SQUARE_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_BLACK_PIECE_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_WHITE_PIECE_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_TEXT_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_LAST_MOVE_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_CHECK_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_ARROW_COLOR, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandChooseColour},
    {IDM_DEFAULT_COLORS, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandDefaultColours(w); }},
    // Analysis
    {IDM_ENGINE_ANALYSIS, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandEngineAnalysis(w); }},
    {IDM_LINES_1, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAnalysisLines},
    {IDM_LINES_2, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAnalysisLines},
    {IDM_LINES_3, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, CommandAnalysisLines},
    {IDM_ANALYSE_GAME, Timing::BETWEEN_TURNS, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CommandAnalyseGame(w); }},
    {IDM_CANCEL_ANALYSIS, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, [](HWND w, int) { CancelGameAnalysis(w); }},
    // The bar
    {IDM_HINT, Timing::ANY_TIME, AfterHeldInput::KEEP_TURN, Hint},
};

const Command* FindCommand(int id) {
    for (const Command& command : commands)
        if (command.id == id) return &command;
    return nullptr;
}

}  // namespace

void OnCommand(HWND window, int id) {
    const Command* command = FindCommand(id);
    if (!command) return;
    // These replace the position or read the game: the analysis lets go of
    // the board first, and starts again on whatever the command leaves shown.
    if (command->timing == Timing::BETWEEN_TURNS) {
        StopLiveAnalysis();
        NoteShownPositionChanged(window);
    }
    if (command->timing == Timing::BETWEEN_TURNS && TurnInProgress()) {
        // The user means their own last move: the computer's answer being
        // searched is dropped, not played and then taken back.
        if ((id == IDM_UNDO || id == IDM_TAKE_BACK) && playSearchNesting > 0) dropSearchResult = 1;
        HoldCommand(command->run, id, command->after);
    } else
        command->run(window, id);
}

void RunCommand(HWND window, int id) {
    if (const Command* command = FindCommand(id)) command->run(window, id);
}
