// The main window's state that its handlers share, and the messages the
// window posts to itself for the turn.
#pragma once

#include <windows.h>

// Posted by the window to itself, lParam 0.
// wParam of the two moves: (from screen square << 8) | to screen square.
constexpr UINT MSG_SETUP_MOVE = WM_USER + 32;  // 1056: carry a piece while setting up
constexpr UINT MSG_USER_TURN = WM_USER + 35;  // 1059: the turn passes to the user
constexpr UINT MSG_USER_MOVE = WM_USER + 36;  // 1060: the user made a move
constexpr UINT MSG_COMPUTER_TURN = WM_USER + 37;  // 1061: the turn passes to the computer
// Posted by the search's thread: its search ended (wParam: the search's number),
// and new statistics wait to be shown.
constexpr UINT MSG_SEARCH_DONE = WM_USER + 38;
constexpr UINT MSG_SEARCH_STATS = WM_USER + 39;
// Posted by the analysis's thread: a new report waits (once until taken), and
// the analysis ended (wParam: its number).
constexpr UINT MSG_ANALYSIS_REPORT = WM_USER + 40;
constexpr UINT MSG_ANALYSIS_DONE = WM_USER + 41;
// Posted by the window to itself: the live analysis may have to start again.
constexpr UINT MSG_ANALYSIS_RESTART = WM_USER + 42;

// The instance the resources are loaded from, and the one main window
// (null before it is created and after it is destroyed).
extern HINSTANCE programInstance;
extern HWND mainWindow;

// The board accepts the user's moves; a click or an opened menu while it is
// set stops thinking on the user's time.
extern int userTurn;
// The board is being set up; the menu bar holds only "&Done" and "&Cancel".
extern int setupMode;
// Screen square of the first click of a move, -1 for none.
extern int selectedSquare;
// A first click was taken and the second is awaited.
extern int clickPending;
// Cleared when the window is destroyed.
extern int windowAlive;
// Solid brush of backgroundColor for the window and its status windows.
extern HBRUSH backgroundBrush;
// The main menu bar, kept aside while the board is set up.
extern HMENU savedMenu;
// Whether WM_CREATE could load every piece picture.
extern int pieceBitmapsLoaded;
