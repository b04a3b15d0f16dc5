// The dialogs' tests: the real main window (MainWindowTest) in a fresh
// current folder without chess.ini, and a queue of answers for the modal
// dialogs and message boxes that the commands open.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "window_test_support.h"

// Acts on the dialog (or message box) that just opened as a user would:
// reads it, sets its fields, presses its buttons. It runs inside the
// dialog's own message loop.
using DialogAnswer = std::function<void(HWND dialog)>;

// Answers are used in order, one per dialog that opens. A dialog that opens
// with no answer left is cancelled and fails the test, as do answers left
// unused at the end.
class DialogTest : public MainWindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // SetUp opens the window unless told to wait (so that a test can write
    // chess.ini first); closing it writes chess.ini.
    virtual bool OpenWindowAtStart() { return true; }
    void OpenWindow();
    void CloseWindow();

    void QueueAnswer(DialogAnswer answer);
    // Sends a menu command, as choosing it from the menu does.
    void Command(int id);
    // Plays each text as the move of the side to move, the sides swapping.
    void PlayMoves(std::initializer_list<const char*> texts);

    std::string folder;

  private:
    std::unique_ptr<DialogAnswerer> answerer;
};

void PressButton(HWND dialog, int id);
// Selects the entry of a list box and double-clicks it.
void DoubleClickItem(HWND dialog, int listId, const char* text);
std::string CaptionOf(HWND window);
// The text of a message box.
std::string MessageBoxText(HWND box);
int IsChecked(HWND dialog, int id);
std::vector<std::string> ListLines(HWND dialog, int listId);
// Whether a dialog stayed open after a button (ending a dialog hides it).
int StillOpen(HWND dialog);

// Answers a common Open or Save As dialog as a user does: picks the file
// type (counted from 1; 0 keeps the one offered), types the name, presses OK.
void AnswerFileDialog(HWND dialog, const std::wstring& name, int type = 0);
// The common dialog's list of files, and the folder it shows.
std::vector<std::wstring> ListedFiles(HWND dialog);
std::wstring ShownFolder(HWND dialog);

// The settings file, %APPDATA%\Chess\chess.ini.
std::string IniPath();
// Its text in UTF-8, whether the file is kept in UTF-16 or in ANSI.
std::string ReadIniText();
void WriteIni(const char* text);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
int FileExists(const std::string& path);
