/*
 * Brings the program up and then feeds it messages. StartProgram registers the class, creates the
 * window and starts the engine, in that order, and a null result means there is no window to run.
 * RunMessageLoop then passes each message to the shortcuts first and to the window procedure only
 * if they did not take it.
 */
#include "shell.h"

#include "engine/frontend.h"
#include "engine/position/options.h"
#include "engine/position/tables.h"
#include "engine/search/clock.h"
#include "engine/search/strength.h"
#include "game/verdict.h"
#include "keyboard.h"
#include "message_box.h"
#include "play_preferences.h"
#include "resource.h"
#include "resources/strings.h"
#include "turn.h"
#include "window.h"
#include "window_state.h"
#include "engine/startup.h"

int RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, CHESS_RESOURCE_NAME);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = CHESS_RESOURCE_NAME;
    windowClass.lpszClassName = CHESS_RESOURCE_NAME;
    return RegisterClassA(&windowClass);
}

HWND StartProgram(HINSTANCE instance, HINSTANCE previous, int showState) {
    if (!previous && !RegisterMainClass(instance)) return nullptr;
    // Set before CreateWindowExA, which already sends messages such as WM_CREATE to MainWindowProc
    // before it returns.
    programInstance = instance;
    LoadShortcuts(instance);
    HWND window = CreateWindowExA(0, CHESS_RESOURCE_NAME, "Chess", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    // A board without its pieces cannot be played.
    if (!pieceBitmapsLoaded) {
        StringBox(window, IDS_INIT_ERROR, IDS_CAPTION);
        DestroyWindow(window);
        return nullptr;
    }
    ShowWindow(window, showState);
    // Both ways out of the engine's start call ShowHeldWarnings, so warnings held from here on are
    // shown after a failure too.
    HoldWarnings();
    if (EngineStartup(window) != 0) {
        ShowHeldWarnings();
        StringBox(window, IDS_INIT_ERROR, IDS_CAPTION);
        EngineShutdown();
        return nullptr;
    }
    // The start-up's new game has no verdict of an earlier window's.
    ClearVerdict();
    // Games at a weaker level differ from run to run.
    SeedStrength(GetTickCount64());
    LoadEnginePlayPreferences(window);
    UpdateWindow(window);
    ShowGameStatus();
    ShowHeldWarnings();
    return window;
}

int RunMessageLoop() {
    MSG message;
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
        // -1: the queue failed and no message was filled in.
        if (got == -1) return 0;
        // A message used as a shortcut goes no further, or the same key press would also reach the
        // window as ordinary input.
        if (TranslateShortcut(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // GetMessageA returned 0, so message is WM_QUIT and its wParam carries the exit code.
    return static_cast<int>(message.wParam);
}
