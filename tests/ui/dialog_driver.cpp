#include "dialog_driver.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/moveentry.h"
#include "ui/dialogs.h"

namespace {

std::deque<DialogAnswer> answers;

void AnswerFromQueue(HWND dialog) {
    // The modeless statistics window is no question.
    if (dialog == statsWindow) return;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected dialog \"" << CaptionOf(dialog) << "\" " << MessageBoxText(dialog);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    DialogAnswer answer = std::move(answers.front());
    answers.pop_front();
    answer(dialog);
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

std::string TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return temp;
}

}  // namespace

void DialogTest::SetUp() {
    answers.clear();
    folder = TempFolder() + "chess_dialogs_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    DeleteFileA(IniPath().c_str());
    if (OpenWindowAtStart()) OpenWindow();
}

void DialogTest::TearDown() {
    CloseWindow();
    EXPECT_TRUE(answers.empty()) << answers.size() << " dialog answers were never used";
    answers.clear();
    // The colours chosen here must not reach the next test's window.
    DeleteFileA(IniPath().c_str());
    SetCurrentDirectoryA(TempFolder().c_str());
    RemoveTree(folder);
}

void DialogTest::OpenWindow() {
    // The window's start-up has an answerer of its own.
    answerer.reset();
    MainWindowTest::SetUp();
    answerer = std::make_unique<DialogAnswerer>(AnswerFromQueue);
}

void DialogTest::CloseWindow() {
    answerer.reset();
    MainWindowTest::TearDown();
    window = nullptr;
}

void DialogTest::QueueAnswer(DialogAnswer answer) { answers.push_back(std::move(answer)); }

void DialogTest::Command(int id) { SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void DialogTest::PlayMoves(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        Move played = NO_MOVE;
        ASSERT_EQ(MatchUserMove(gamePosition, window, text, MATCH_PLAY, played), 1) << text;
        options.opponentColor = otherSide[options.opponentColor];
        options.computerColor = otherSide[options.computerColor];
    }
}

void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    SendMessageA(button, BM_CLICK, 0, 0);
}

void DoubleClickItem(HWND dialog, int listId, const char* text) {
    HWND list = GetDlgItem(dialog, listId);
    LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(index, LB_ERR) << text << " not listed";
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

std::string CaptionOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string MessageBoxText(HWND box) {
    // The text control of a message box.
    return WindowText(box, 0xFFFF);
}

int IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::vector<std::string> ListLines(HWND dialog, int listId) {
    std::vector<std::string> lines;
    HWND list = GetDlgItem(dialog, listId);
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char line[512] = "";
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        lines.push_back(line);
    }
    return lines;
}

int StillOpen(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

std::string IniPath() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, sizeof path);
    return std::string(path) + "\\chess.ini";
}

void WriteIni(const char* text) { WriteWholeFile(IniPath(), text); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

int FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
