/*
 * Drives the real main window through its menu commands while a queue of callbacks plays the user
 * in the dialogs that open. A test queues its answers first and then sends a command; each dialog
 * that opens reaches AnswerFromQueue, which takes the front answer and runs it on that dialog. The
 * free functions further down are what answers use to read and operate controls, and the file
 * helpers prepare and inspect chess.ini. The queue is shared by the whole program, so SetUp and
 * TearDown both empty it.
 */
#include "dialog_driver.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/moveentry.h"
#include "tests/text_move.h"
#include "ui/dialogs.h"

namespace {

std::deque<DialogAnswer> answers;

void AnswerFromQueue(HWND dialog) {
    // The modeless statistics window is no question.
    if (dialog == statsWindow) return;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected dialog \"" << CaptionOf(dialog) << "\" " << MessageBoxText(dialog);
        // Posted, not sent, so the dialog handles the cancel in its own message loop after this
        // callback has returned.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // Taken off the queue before it runs: an answer that opens a further dialog re-enters this
    // function, which must then find the next answer at the front.
    DialogAnswer answer = std::move(answers.front());
    answers.pop_front();
    answer(dialog);
}

// Wide, for the folders whose names are not in the ANSI set.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            // Following these two entries would recurse into the same folder or climb to its
            // parent.
            if (name == L"." || name == L"..") continue;
            std::wstring full = path + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(search, &entry));
        // The search handle keeps the folder in use, so it is closed before the folder itself is
        // removed.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

void RemoveTree(const std::string& path) {
    wchar_t wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    RemoveTree(std::wstring(wide));
}

std::string TempFolder() {
    char temp[MAX_PATH];
    // The path ends with a backslash, so callers append a name directly.
    GetTempPathA(sizeof temp, temp);
    return temp;
}

}  // namespace

void DialogTest::SetUp() {
    answers.clear();
    folder = TempFolder() + "chess_dialogs_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted run of the same test may have left.
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    DeleteFileA(IniPath().c_str());
    if (OpenWindowAtStart()) OpenWindow();
}

void DialogTest::TearDown() {
    // Closing writes chess.ini, so the file is deleted only after this.
    CloseWindow();
    EXPECT_TRUE(answers.empty()) << answers.size() << " dialog answers were never used";
    answers.clear();
    // The colours chosen here must not reach the next test's window.
    DeleteFileA(IniPath().c_str());
    // Windows does not remove a process's current folder, so the test steps out of it first.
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

// SendMessageA returns only when the command has been handled, modal dialogs included, so their
// answers must be queued beforehand.
void DialogTest::Command(int id) { SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void DialogTest::PlayMoves(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        MatchedMove played;
        ASSERT_EQ(MatchUserMove(gamePosition, window, TextMove(gamePosition, options.opponentColor, text), MATCH_PLAY,
                                played),
                  1)
            << text;
        // Both colours swap after each move, so every text is played as the user's own. From
        // White, "e2e4" then "e7e5" plays White and Black and leaves White as the user again.
        options.opponentColor = otherSide[options.opponentColor];
        options.computerColor = otherSide[options.computerColor];
    }
}

void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // A failed ASSERT leaves only this helper; the calling answer carries on.
    ASSERT_NE(button, nullptr) << "no button " << id;
    SendMessageA(button, BM_CLICK, 0, 0);
}

void DoubleClickItem(HWND dialog, int listId, const char* text) {
    HWND list = GetDlgItem(dialog, listId);
    LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(index, LB_ERR) << text << " not listed";
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting by message notifies nobody, so the dialog is sent the double-click notification by
    // hand.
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

void AnswerFileDialog(HWND dialog, const std::wstring& name, int type) {
    if (type > 0) {
        HWND types = GetDlgItem(dialog, cmb1);
        // The list counts from 0, so type 2 selects index 1. The selection sends no notification,
        // hence the two sent below.
        SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(type - 1), 0);
        for (WORD note : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, note), reinterpret_cast<LPARAM>(types));
    }
    // The name box is a combo box whose edit field takes the typing.
    HWND box = GetDlgItem(dialog, cmb13);
    HWND edit = box ? FindWindowExW(box, nullptr, L"Edit", nullptr) : nullptr;
    // Goes down through first children until one has an Edit directly inside it: with a combo box
    // nested in the outer box, the first pass finds it. Without a box the loop is skipped and the
    // assertion fails.
    for (HWND inner = box; !edit && inner;) {
        inner = FindWindowExW(inner, nullptr, nullptr, nullptr);
        edit = inner ? FindWindowExW(inner, nullptr, L"Edit", nullptr) : nullptr;
    }
    ASSERT_NE(edit, nullptr) << "no file name field";
    SetWindowTextW(edit, name.c_str());
    PressButton(dialog, IDOK);
}

std::vector<std::wstring> ListedFiles(HWND dialog) {
    std::vector<std::wstring> names;
    HWND view = FindWindowExW(GetDlgItem(dialog, lst2), nullptr, L"SysListView32", nullptr);
    const int count = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = L"";
        // The zeroed item asks for subitem 0, the first column.
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(view, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

std::wstring ShownFolder(HWND dialog) {
    wchar_t path[4096] = L"";
    // The size is counted in characters, not bytes.
    SendMessageW(dialog, CDM_GETFOLDERPATH, sizeof path / sizeof path[0], reinterpret_cast<LPARAM>(path));
    return path;
}

std::string IniPath() {
    char folder[MAX_PATH] = "";
    GetEnvironmentVariableA("APPDATA", folder, sizeof folder);
    return std::string(folder) + "\\Chess\\chess.ini";
}

std::string ReadIniText() {
    const std::string bytes = ReadWholeFile(IniPath());
    // Without the UTF-16 little-endian mark the bytes are returned as they are; a missing file
    // gives an empty text.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
    // Skips the two bytes of the mark and halves the rest: 12 bytes give 5 characters.
    std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    char text[1 << 16] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return text;
}

void WriteIni(const char* text) {
    const std::string path = IniPath();
    CreateDirectoryA(path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
    WriteWholeFile(path, text);
}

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

// True for a folder as well as a file.
int FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
