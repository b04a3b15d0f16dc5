// Shared by the front end's tests: the real main window created in the test
// process as the program creates it, a message pump, clicks on the board and
// an answerer for the modal boxes and dialogs the window opens.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/position/options.h"

// Creates the main window with StartProgram (the engine starts, the book
// beside the test program is loaded) and destroys it afterwards. Every test
// starts from a new game with the user to move, and leaves the play options
// as it found them (a new game keeps some, such as the coordinates).
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    HWND window = nullptr;

  private:
    PlayOptions keptOptions = options;
};

// Dispatches messages until none is waiting (the turn messages the handlers
// post included) and the computer's search has ended, or until timeoutMs
// have passed; returns false on time-out.
bool PumpMessages(int timeoutMs = 20000);
// Dispatches messages until done() holds; false on time-out.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// The text of a child window (status windows) of window.
std::string WindowText(HWND window, int controlId);

// A point inside screen square s, and a left click there as the window gets it.
POINT SquareCentre(int screenSquare);
void ClickAt(HWND window, int x, int y);
void ClickSquare(HWND window, int screenSquare);

// Sets the position from FEN with the user (White) to move and shows it.
void SetPosition(HWND window, const char* fen);

// Puts text on the clipboard, as another program would, for a paste.
void PutClipboardText(HWND window, const char* text);

// Runs action once, from a thread timer, after about ms milliseconds: inside
// whatever message loop is running then (a search's, a dialog's).
class Later {
  public:
    Later(int ms, std::function<void()> action);
    ~Later();
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;
    bool done = false;

    void Fire();

  private:
    std::function<void()> action;
    UINT_PTR timer;
};

// A 448 x 287 picture of the board area to draw into, filled with one colour,
// with the default text and background colours of a device context.
class Canvas {
  public:
    explicit Canvas(COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF At(int x, int y) const;
    HDC dc;

  private:
    static constexpr int WIDTH = 448, HEIGHT = 287;
    HBITMAP bitmap;
    HGDIOBJ old;
    unsigned* pixels = nullptr;
};

// One dialog or message box that opened while an answerer was alive.
struct DialogSeen {
    std::string caption;
    std::string text;  // the texts of its static controls, joined by '\n'
};

// While alive, looks every 30 ms for dialogs of this thread that are open and
// not yet answered, records them and calls answer (default: OK, that is
// IDOK). The answer runs inside the dialog's own message loop.
class DialogAnswerer {
  public:
    using Answer = std::function<void(HWND dialog)>;
    explicit DialogAnswerer(Answer answer = PressOk);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    static void PressOk(HWND dialog);
    std::vector<DialogSeen> seen;

    // For the timer: finds and answers what is open.
    void Look();

  private:
    Answer answer;
    std::vector<HWND> answered;
    UINT_PTR timer;
};
