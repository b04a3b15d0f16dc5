// "&Open ...", "&Save ..." and "&List ..." through the common Open and Save
// As dialogs, in the test's own current folder; the games of a PGN file.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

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
#include "tests/text_move.h"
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

// The types of the game dialogs, counted from 1.
constexpr int PGN_TYPE = 1, SAVED_GAME_TYPE = 2, ANY_TYPE = 3;

class FileCommandTest : public DialogTest {
  protected:
    // Answers a file dialog by typing name (of the type, unless 0) and OK.
    void AnswerName(const std::wstring& name, int type = 0) {
        QueueAnswer([name, type](HWND dialog) { AnswerFileDialog(dialog, name, type); });
    }
    // Answers a message box: keeps its text and presses button.
    void AnswerBox(std::string& text, int button) {
        QueueAnswer([&text, button](HWND box) {
            text = CaptionOf(box) + ": " + MessageBoxText(box);
            PressButton(box, button);
        });
    }
};

std::wstring Wide(const std::string& text) {
    wchar_t wide[4096] = L"";
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, 4096);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    char utf8[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

std::string ReadWide(const std::wstring& path) {
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// A saved game starts with the sides' numbers, a PGN game with its tags.
bool IsPgnText(const std::string& text) { return text.rfind("[Event ", 0) == 0; }

}  // namespace

TEST_F(FileCommandTest, SaveThenOpenGivesTheSameGame) {
    PlayMoves({"e2e4", "c7c5", "g1f3"});
    GameState saved = CurrentGame();
    for (const wchar_t* name : {L"game.pgn", L"game.chs"}) {
        SCOPED_TRACE(name);
        AnswerName(name, ANY_TYPE);
        Command(IDM_SAVE);
        Command(IDM_NEW);
        ASSERT_EQ(gamePosition.movesPlayed, 0);
        AnswerName(name);
        Command(IDM_OPEN);
        EXPECT_TRUE(CurrentGame() == saved);
        EXPECT_EQ(gamePosition.movesPlayed, 3);
    }
    EXPECT_TRUE(IsPgnText(ReadWholeFile(folder + "\\game.pgn")));
    EXPECT_FALSE(IsPgnText(ReadWholeFile(folder + "\\game.chs")));
}

// A game opened after the last one ended: the user has the turn, and the
// status lines and both clocks are the opened game's.
TEST_F(FileCommandTest, OpenAfterAGameEndedGivesTheUserTheTurnAndTheSavedClocks) {
    PlayMoves({"e2e4", "e7e5"});
    clockLeft[WHITE] = 250;
    clockLeft[BLACK] = 270;
    AnswerName(L"ended", SAVED_GAME_TYPE);
    Command(IDM_SAVE);
    clockLeft[WHITE] = clockLeft[BLACK] = 10;
    options.gameOver = 1;
    userTurn = 0;
    SetDlgItemTextA(window, 1003, "My move is d7d5");
    AnswerName(L"ended.chs");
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
    MatchedMove played;
    ASSERT_EQ(
        MatchUserMove(gamePosition, window, TextMove(gamePosition, options.opponentColor, "e2e4"), MATCH_PLAY, played),
        1);
    int nesting = -1;
    Later during(300, [&] {
        nesting = searchNesting;
        Command(IDM_SAVE);
    });
    AnswerName(L"during", SAVED_GAME_TYPE);
    PostTurnMessage(window, MSG_COMPUTER_TURN);
    ASSERT_TRUE(PumpUntil([&] { return during.done && FileExists(folder + "\\during.chs") && userTurn == 1; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(nesting, 1);
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    GameState played2 = CurrentGame();

    Command(IDM_NEW);
    AnswerName(L"during.chs");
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
            MatchedMove played;
            ASSERT_EQ(MatchUserMove(gamePosition, window, TextMove(gamePosition, options.opponentColor, "e2e4"),
                                    MATCH_PLAY, played),
                      1);
            options.computerColor = c.computerColor;
            options.opponentColor = otherSide[c.computerColor];
            AnswerName(Wide(c.opened), ANY_TYPE);
            Command(IDM_SAVE);
        }
        Command(IDM_NEW);
        AnswerName(Wide(c.opened), ANY_TYPE);
        Command(IDM_OPEN);
        ASSERT_EQ(gamePosition.movesPlayed, 1);
        Command(IDM_UNDO);
        EXPECT_EQ(gamePosition.movesPlayed, 0);
        EXPECT_EQ(SideToMove(gamePosition, firstMover), WHITE);
        EXPECT_EQ(options.opponentColor, WHITE) << "the user plays the side to move";
        EXPECT_EQ(GameFen(gamePosition), START_FEN);

        const std::string none = std::string("none-") + c.opened + ".chs";
        AnswerName(Wide(none), ANY_TYPE);
        Command(IDM_SAVE);
        Command(IDM_NEW);
        PlayMoves({"d2d4"});
        AnswerName(Wide(none), ANY_TYPE);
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
    AnswerName(L"old.chs", ANY_TYPE);
    AnswerBox(question, IDNO);
    Command(IDM_SAVE);
    EXPECT_EQ(question, "Chess: Replace Existing old.chs");
    EXPECT_EQ(ReadWholeFile(folder + "\\old.chs"), "kept");

    AnswerName(L"old.chs", ANY_TYPE);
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
    } cases[] = {{IDM_SAVE, "sub\\game", "sub\\game.pgn"}, {IDM_LIST, "sub\\moves", "sub\\moves.lst"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each from the current folder, not the one the last dialog kept.
        DeleteFileA(IniPath().c_str());
        AnswerName(Wide(c.typed));
        Command(c.command);
        EXPECT_FALSE(ReadWholeFile(folder + "\\" + c.written).empty());
        EXPECT_FALSE(FileExists(folder + "\\" + (std::strchr(c.written, '\\') + 1)));
    }
}

TEST_F(FileCommandTest, ListingIsWrittenThroughTheDialog) {
    PlayMoves({"e2e4", "e7e5"});
    std::string shown;
    QueueAnswer([&](HWND dialog) {
        shown = CaptionOf(GetDlgItem(dialog, cmb13));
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
        AnswerFileDialog(dialog, L"gone.chs");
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
    AnswerName(L"bad.chs");
    AnswerBox(box, IDOK);
    Command(IDM_OPEN);
    EXPECT_EQ(box, "Chess: Loading saved game failed");
    EXPECT_TRUE(CurrentGame() == before);
}

// The type chosen in Save As decides the format and the extension a name
// gets; under "All files (*.*)" the name decides.
TEST_F(FileCommandTest, TheTypeChosenDecidesTheFormatWritten) {
    PlayMoves({"e2e4", "e7e5"});
    const struct {
        int type;
        const wchar_t* typed;
        const char* written;
        bool pgn;
    } cases[] = {{0, L"plain", "plain.pgn", true},
                 {PGN_TYPE, L"kept.pgn", "kept.pgn", true},
                 {SAVED_GAME_TYPE, L"saved", "saved.chs", false},
                 {PGN_TYPE, L"odd.chs", "odd.chs.pgn", true},
                 {ANY_TYPE, L"any.chs", "any.chs", false},
                 {ANY_TYPE, L"bare", "bare.pgn", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        AnswerName(c.typed, c.type);
        Command(IDM_SAVE);
        const std::string text = ReadWholeFile(folder + "\\" + c.written);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(IsPgnText(text), c.pgn) << text.substr(0, 40);
    }
}

// Open offers chess games first: the .pgn files are listed, not the others.
TEST_F(FileCommandTest, OpenListsThePgnFilesByDefault) {
    WriteWholeFile(folder + "\\one.pgn", "1. e4 *\n");
    WriteWholeFile(folder + "\\two.chs", "");
    WriteWholeFile(folder + "\\three.txt", "");
    std::vector<std::wstring> listed;
    std::string type;
    QueueAnswer([&](HWND dialog) {
        listed = ListedFiles(dialog);
        type = CaptionOf(GetDlgItem(dialog, cmb1));
        PressButton(dialog, IDCANCEL);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(type, "Chess games (*.pgn)");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(CharLowerW(&listed[0][0]), std::wstring(L"one.pgn"));
}

// A folder with letters outside ASCII, deeper than the old 128 characters:
// the game saved there opens again, and the dialogs start there next time.
TEST_F(FileCommandTest, AGameSavedInAFarNonAsciiFolderOpensAgainAndTheFolderIsKept) {
    std::wstring deep = Wide(folder) + L"\\Zo\u00EB \u0160ach \u5C06\u68CB";
    CreateDirectoryW(deep.c_str(), nullptr);
    while (deep.size() < 200) {
        deep += L"\\Partie f\u00FCr Zo\u00EB";
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    const std::wstring path = deep + L"\\\u00C9chec.pgn";
    PlayMoves({"d2d4", "g8f6", "c2c4"});
    const GameState saved = CurrentGame();
    AnswerName(path);
    Command(IDM_SAVE);
    EXPECT_NE(ReadWide(path).find("1. d4 Nf6 2. c4 *"), std::string::npos);
    EXPECT_NE(ReadIniText().find("[Files]\r\nFolder=" + Utf8(deep) + "\r\n"), std::string::npos) << ReadIniText();

    Command(IDM_NEW);
    std::wstring startedIn;
    QueueAnswer([&](HWND dialog) {
        startedIn = ShownFolder(dialog);
        AnswerFileDialog(dialog, L"\u00C9chec.pgn");
    });
    Command(IDM_OPEN);
    EXPECT_TRUE(startedIn == deep);
    EXPECT_TRUE(CurrentGame() == saved);
}

// A PGN file of several games: the list shows each game's tags; the game
// picked is opened, and saving it elsewhere leaves the file as it was.
TEST_F(FileCommandTest, APgnOfSeveralGamesOpensTheGamePickedAndStaysWhole) {
    const std::string games =
        "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Zo\xC3\xAB\"]\n[Result \"1-0\"]\n[Date \"2026.01.02\"]\n\n"
        "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
        "[Event \"Club\"]\n[White \"Zo\xC3\xAB\"]\n[Black \"Anna\"]\n[Result \"*\"]\n[Date \"2026.01.03\"]\n\n"
        "1. d4 {a [bracket] in a comment} d5 2. c4 *\n";
    WriteWholeFile(folder + "\\two.pgn", games);
    std::vector<std::string> rows;
    QueueAnswer([](HWND dialog) { AnswerFileDialog(dialog, L"two.pgn"); });
    QueueAnswer([&](HWND picker) {
        HWND list = GetDlgItem(picker, IDC_PGN_GAME_LIST);
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string row;
            for (int column = 0; column < 6; ++column) {
                wchar_t text[128] = L"";
                LVITEMW item{};
                item.iSubItem = column;
                item.pszText = text;
                item.cchTextMax = 128;
                SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
                row += Utf8(text) + "|";
            }
            rows.push_back(row);
        }
        LVITEMW second{};
        second.stateMask = second.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&second));
        PressButton(picker, IDOK);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(rows, (std::vector<std::string>{"1|Anna|Zo\xC3\xAB|1-0|2026.01.02|Club|",
                                              "2|Zo\xC3\xAB|Anna|*|2026.01.03|Club|"}));
    ASSERT_EQ(gamePosition.movesPlayed, 3);
    // The second game's d5 and c4, the first game's e4 not.
    EXPECT_EQ(gamePosition.squarePiece[35], PAWN);
    EXPECT_EQ(gamePosition.squarePiece[26], PAWN);
    EXPECT_EQ(gamePosition.squarePiece[28], NO_PIECE);

    AnswerName(L"mine.pgn");
    Command(IDM_SAVE);
    EXPECT_EQ(ReadWholeFile(folder + "\\two.pgn"), games);
    // The game picked, with its comment.
    EXPECT_NE(ReadWholeFile(folder + "\\mine.pgn").find("1. d4 {a [bracket] in a comment} 1... d5 2. c4 *"),
              std::string::npos)
        << ReadWholeFile(folder + "\\mine.pgn");

    // Cancel in the list opens nothing.
    const GameState before = CurrentGame();
    QueueAnswer([](HWND dialog) { AnswerFileDialog(dialog, L"two.pgn"); });
    QueueAnswer([](HWND picker) { PressButton(picker, IDCANCEL); });
    Command(IDM_OPEN);
    EXPECT_TRUE(CurrentGame() == before);
}
