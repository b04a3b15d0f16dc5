// "&Open ...", "&Save ..." and "&List ..." with their file-name dialogs, in
// the test's own current folder.
#include <algorithm>
#include <cstring>

#include "dialog_driver.h"
#include "engine/position/board.h"
#include "engine/position/fen.h"
#include "engine/position/options.h"
#include "engine/search/book.h"
#include "engine/search/clock.h"
#include "engine/search/search.h"
#include "game/ending.h"
#include "game/fen_write.h"
#include "game/moveentry.h"
#include "ui/file_dialogs.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// What a game holds that a saved file must give back.
struct GameState {
    std::vector<int> pieces, colors, moves;
    bool operator==(const GameState& other) const {
        return pieces == other.pieces && colors == other.colors && moves == other.moves;
    }
};

GameState CurrentGame() {
    GameState state{{gamePosition.squarePiece, gamePosition.squarePiece + 64},
                    {gamePosition.squareColor, gamePosition.squareColor + 64},
                    {}};
    for (int i = 1; i <= gamePosition.movesPlayed; ++i) state.moves.push_back(gamePosition.gameList[i].move);
    return state;
}

class FileCommandTest : public DialogTest {
  protected:
    // Answers a file-name dialog by typing name and pressing OK.
    void AnswerName(const char* name) {
        QueueAnswer([name](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_FILE_NAME, name);
            PressButton(dialog, IDOK);
        });
    }
    // Answers a message box: keeps its text and presses button.
    void AnswerBox(std::string& text, int button) {
        QueueAnswer([&text, button](HWND box) {
            text = CaptionOf(box) + ": " + MessageBoxText(box);
            PressButton(box, button);
        });
    }
};

class FileDialogTest : public DialogTest {
  protected:
    char name[FILE_NAME_SIZE] = "";
    OFSTRUCT fileInfo{};
    int existed = -1;

    int AskSave() { return AskSaveName(window, "chess.chs", ".chs", existed, name, fileInfo); }
    int AskOpen() { return AskOpenName(window, "*.chs", ".chs", 0, name, fileInfo); }
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string NamePart(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

}  // namespace

TEST_F(FileCommandTest, SaveThenOpenGivesTheSameGame) {
    PlayMoves({"e2e4", "c7c5", "g1f3"});
    GameState saved = CurrentGame();
    AnswerName("game");
    Command(IDM_SAVE);
    ASSERT_TRUE(FileExists(folder + "\\game.chs"));
    EXPECT_FALSE(ReadWholeFile(folder + "\\game.chs").empty());

    Command(IDM_NEW);
    ASSERT_EQ(gamePosition.movesPlayed, 0);
    AnswerName("game");
    Command(IDM_OPEN);
    EXPECT_TRUE(CurrentGame() == saved);
    EXPECT_EQ(gamePosition.movesPlayed, 3);
}

// A game opened after the last one ended: the user has the turn, and the
// status lines and both clocks are the opened game's.
TEST_F(FileCommandTest, OpenAfterAGameEndedGivesTheUserTheTurnAndTheSavedClocks) {
    PlayMoves({"e2e4", "e7e5"});
    clockLeft[WHITE] = 250;
    clockLeft[BLACK] = 270;
    AnswerName("ended");
    Command(IDM_SAVE);
    clockLeft[WHITE] = clockLeft[BLACK] = 10;
    options.gameOver = 1;
    userTurn = 0;
    SetDlgItemTextA(window, 1003, "My move is d7d5");
    AnswerName("ended");
    Command(IDM_OPEN);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(WindowText(window, 1001), "It is White's turn");
    EXPECT_EQ(WindowText(window, 1003), "");
    EXPECT_EQ(WindowText(window, 1010), "4:30");
    std::string user = WindowText(window, 1011);
    EXPECT_TRUE(user == "4:10" || user == "4:09") << user << " (a second may pass)";
}

// During the computer's search the board holds the line being searched: a
// save chosen then waits for the computer's move and saves the real game.
TEST_F(FileCommandTest, SaveDuringTheComputersSearchWaitsForItsMove) {
    Command(IDM_BOOK);
    ASSERT_EQ(bookLines, nullptr);
    Move played = NO_MOVE;
    ASSERT_EQ(MatchUserMove(gamePosition, window, "e2e4", MATCH_PLAY, played), 1);
    int nesting = -1;
    Later during(300, [&] {
        nesting = searchNesting;
        Command(IDM_SAVE);
    });
    AnswerName("during");
    PostTurnMessage(window, MSG_COMPUTER_TURN);
    ASSERT_TRUE(PumpUntil([&] { return during.done && FileExists(folder + "\\during.chs") && userTurn == 1; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(nesting, 1);
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    GameState played2 = CurrentGame();

    Command(IDM_NEW);
    AnswerName("during");
    Command(IDM_OPEN);
    EXPECT_TRUE(CurrentGame() == played2);
}

// Games opened after 1. e4: saved by the user with the computer to move,
// saved with the computer's 1. e4 and the user to move, and read from PGN.
// With no moves left the initial position has White to move, whoever plays
// White, and the game saved then opens as it was.
TEST_F(FileCommandTest, TakingBackEveryMoveOfAnOpenedGameLeavesWhiteToMoveInTheInitialPosition) {
    Command(IDM_BOOK);
    WriteWholeFile(folder + "\\e4.pgn", "[Event \"Casual game\"]\n\n1. e4 *\n");
    const struct {
        const char* name;
        const char* opened;
        int computerColor;
    } cases[] = {{"the user's 1. e4", "user.chs", BLACK},
                 {"the computer's 1. e4", "computer.chs", WHITE},
                 {"1. e4 read from PGN", "e4.pgn", NEUTRAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.computerColor != NEUTRAL) {
            Command(IDM_NEW);
            Move played = NO_MOVE;
            ASSERT_EQ(MatchUserMove(gamePosition, window, "e2e4", MATCH_PLAY, played), 1);
            options.computerColor = c.computerColor;
            options.opponentColor = otherSide[c.computerColor];
            AnswerName(c.opened);
            Command(IDM_SAVE);
        }
        Command(IDM_NEW);
        AnswerName(c.opened);
        Command(IDM_OPEN);
        ASSERT_EQ(gamePosition.movesPlayed, 1);
        Command(IDM_UNDO);
        EXPECT_EQ(gamePosition.movesPlayed, 0);
        EXPECT_EQ(SideToMove(gamePosition, firstMover), WHITE);
        EXPECT_EQ(options.opponentColor, WHITE) << "the user plays the side to move";
        EXPECT_EQ(GameFen(gamePosition), START_FEN);

        const std::string none = std::string("none-") + c.opened + ".chs";
        AnswerName(none.c_str());
        Command(IDM_SAVE);
        Command(IDM_NEW);
        PlayMoves({"d2d4"});
        AnswerName(none.c_str());
        Command(IDM_OPEN);
        EXPECT_EQ(gamePosition.movesPlayed, 0);
        EXPECT_EQ(GameFen(gamePosition), START_FEN);
        EXPECT_EQ(SideToMove(gamePosition, firstMover), WHITE);
    }
}

TEST_F(FileCommandTest, SavingOverAFileAsksFirst) {
    WriteWholeFile(folder + "\\old.chs", "kept");
    PlayMoves({"e2e4"});
    std::string question;
    AnswerName("old.chs");
    AnswerBox(question, IDNO);
    Command(IDM_SAVE);
    EXPECT_EQ(question, "Chess: Replace Existing old.chs");
    EXPECT_EQ(ReadWholeFile(folder + "\\old.chs"), "kept");

    AnswerName("old.chs");
    AnswerBox(question, IDYES);
    Command(IDM_SAVE);
    EXPECT_NE(ReadWholeFile(folder + "\\old.chs"), "kept");
}

// A name typed with a folder: the new file made by the dialog is the one
// written, not a file of that name in the current folder.
TEST_F(FileCommandTest, NewFileTypedWithAFolderIsTheOneWritten) {
    CreateDirectoryA("sub", nullptr);
    PlayMoves({"e2e4"});
    const struct {
        int command;
        const char* typed;
        const char* written;
    } cases[] = {{IDM_SAVE, "sub\\game", "sub\\game.chs"}, {IDM_LIST, "sub\\moves", "sub\\moves.lst"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerName(c.typed);
        Command(c.command);
        EXPECT_FALSE(ReadWholeFile(folder + "\\" + c.written).empty());
        EXPECT_FALSE(FileExists(folder + "\\" + NamePart(c.written)));
    }
}

TEST_F(FileCommandTest, ListingIsWrittenThroughTheDialog) {
    PlayMoves({"e2e4", "e7e5"});
    std::string shown;
    QueueAnswer([&](HWND dialog) {
        shown = WindowText(dialog, IDC_FILE_NAME);
        PressButton(dialog, IDOK);
    });
    Command(IDM_LIST);
    EXPECT_EQ(shown, "chess.lst");
    std::string listing = ReadWholeFile(folder + "\\chess.lst");
    EXPECT_NE(listing.find(" e2e4  "), std::string::npos) << listing;
    EXPECT_NE(listing.find(" e7e5  "), std::string::npos) << listing;
    // A text file: Windows line ends.
    EXPECT_EQ(listing.rfind("\r\n\r\n"), listing.size() - 4);
}

// The file goes between the dialog and the reopening: the box names it and
// the game stays as it was.
TEST_F(FileCommandTest, FileThatCannotBeReopenedIsReported) {
    WriteWholeFile(folder + "\\gone.chs", "");
    PlayMoves({"e2e4"});
    GameState before = CurrentGame();
    std::string box;
    std::string path = folder + "\\gone.chs";
    QueueAnswer([path](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "gone");
        PressButton(dialog, IDOK);
        DeleteFileA(path.c_str());
    });
    AnswerBox(box, IDOK);
    Command(IDM_OPEN);
    EXPECT_EQ(box, "Chess: Cannot open file: gone.chs");
    EXPECT_TRUE(CurrentGame() == before);
}

TEST_F(FileCommandTest, MalformedSavedGameIsRefusedAndTheGameKept) {
    WriteWholeFile(folder + "\\bad.chs", "this is not a saved game\n1 2 3\n");
    PlayMoves({"d2d4", "d7d5"});
    GameState before = CurrentGame();
    std::string box;
    AnswerName("bad.chs");
    AnswerBox(box, IDOK);
    Command(IDM_OPEN);
    EXPECT_EQ(box, "Chess: Loading saved game failed");
    EXPECT_TRUE(CurrentGame() == before);
}

TEST_F(FileDialogTest, SaveAddsTheExtensionOnlyToANameWithout) {
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {{"game", "game.chs"}, {"notes.txt", "notes.txt"}, {"game.v2", "game.v2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QueueAnswer([&c](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_FILE_NAME, c.typed);
            PressButton(dialog, IDOK);
        });
        ASSERT_EQ(AskSave(), 1);
        EXPECT_STREQ(name, c.chosen);
        EXPECT_EQ(existed, 0);
        // A new name exists, empty, once OK is pressed.
        EXPECT_TRUE(FileExists(c.chosen));
        EXPECT_EQ(ReadWholeFile(c.chosen), "");
        EXPECT_EQ(Lower(fileInfo.szPathName), Lower(folder + "\\" + c.chosen));
    }
    QueueAnswer([](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "game");
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(AskSave(), 1);
    EXPECT_EQ(existed, 1);
}

TEST_F(FileDialogTest, SaveShowsTheDefaultAndTheFolderAndRefusesBadNames) {
    std::string shown, directory;
    int okEmpty = -1, okTyped = -1, openAfterBadName = 0;
    QueueAnswer([&](HWND dialog) {
        shown = WindowText(dialog, IDC_FILE_NAME);
        directory = WindowText(dialog, IDC_FILE_DIRECTORY);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "");
        okEmpty = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "x");
        okTyped = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "no\\such\\folder\\game");
        PressButton(dialog, IDOK);
        openAfterBadName = StillOpen(dialog);
        PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(AskSave(), 0);
    EXPECT_EQ(shown, "chess.chs");
    EXPECT_EQ(Lower(directory), Lower(folder));
    EXPECT_EQ(okEmpty, 0);
    EXPECT_EQ(okTyped, 1);
    EXPECT_EQ(openAfterBadName, 1);
}

TEST_F(FileDialogTest, OpenFindsATypedNameWithTheDefaultExtension) {
    WriteWholeFile("match.chs", "");
    std::string files;
    int okEmpty = -1, openAfterMissing = 0;
    QueueAnswer([&](HWND dialog) {
        for (const std::string& line : ListLines(dialog, IDC_FILE_LIST)) files += line + ";";
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "");
        okEmpty = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "missing");
        PressButton(dialog, IDOK);
        openAfterMissing = StillOpen(dialog);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "match");
        PressButton(dialog, IDOK);
    });
    ASSERT_EQ(AskOpen(), 1);
    EXPECT_EQ(Lower(files), "match.chs;");
    EXPECT_EQ(okEmpty, 0);
    EXPECT_EQ(openAfterMissing, 1);
    EXPECT_STREQ(name, "match.chs");
    EXPECT_EQ(Lower(fileInfo.szPathName), Lower(folder + "\\match.chs"));
}

// A typed directory is entered; a typed pattern lists its files and becomes
// the pattern the lists follow from then on.
TEST_F(FileDialogTest, OpenEntersDirectoriesAndFollowsTypedPatterns) {
    CreateDirectoryA("sub", nullptr);
    CreateDirectoryA("sub\\deeper", nullptr);
    WriteWholeFile("sub\\inner.chs", "");
    WriteWholeFile("sub\\inner.lst", "");
    WriteWholeFile("sub\\deeper\\last.lst", "");
    WriteWholeFile("top.chs", "");
    std::vector<std::string> dirsAtStart, filesInSub, dirsInSub, filesForPattern, filesDeeper;
    std::string fieldInSub, fieldForPattern, folderShown;
    int openInSub = 0, openAfterPattern = 0;
    QueueAnswer([&](HWND dialog) {
        dirsAtStart = ListLines(dialog, IDC_DIRECTORY_LIST);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "sub");
        PressButton(dialog, IDOK);
        openInSub = StillOpen(dialog);
        fieldInSub = WindowText(dialog, IDC_FILE_NAME);
        filesInSub = ListLines(dialog, IDC_FILE_LIST);
        dirsInSub = ListLines(dialog, IDC_DIRECTORY_LIST);
        folderShown = WindowText(dialog, IDC_FILE_DIRECTORY);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "*.lst");
        PressButton(dialog, IDOK);
        openAfterPattern = StillOpen(dialog);
        fieldForPattern = WindowText(dialog, IDC_FILE_NAME);
        filesForPattern = ListLines(dialog, IDC_FILE_LIST);
        DoubleClickItem(dialog, IDC_DIRECTORY_LIST, "[deeper]");
        filesDeeper = ListLines(dialog, IDC_FILE_LIST);
        DoubleClickItem(dialog, IDC_FILE_LIST, filesDeeper.empty() ? "" : filesDeeper[0].c_str());
    });
    ASSERT_EQ(AskOpen(), 1);
    EXPECT_NE(std::find(dirsAtStart.begin(), dirsAtStart.end(), "[sub]"), dirsAtStart.end());
    EXPECT_EQ(openInSub, 1);
    EXPECT_EQ(Lower(fieldInSub), "*.chs");
    EXPECT_EQ(filesInSub, std::vector<std::string>{"inner.chs"});
    EXPECT_NE(std::find(dirsInSub.begin(), dirsInSub.end(), "[deeper]"), dirsInSub.end());
    EXPECT_EQ(Lower(folderShown), Lower(folder + "\\sub"));
    EXPECT_EQ(openAfterPattern, 1);
    EXPECT_EQ(Lower(fieldForPattern), "*.lst");
    EXPECT_EQ(filesForPattern, std::vector<std::string>{"inner.lst"});
    EXPECT_EQ(filesDeeper, std::vector<std::string>{"last.lst"});
    EXPECT_STREQ(name, "last.lst");
    EXPECT_EQ(Lower(NamePart(fileInfo.szPathName)), "last.lst");
    // Later saves and listings use the folder the dialog made current.
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    EXPECT_EQ(Lower(current), Lower(folder + "\\sub\\deeper"));
}
