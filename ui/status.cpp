// The two status lines under the board and the message boxes.
#include <windows.h>

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "shell.h"

void ShowComputerSide()
{
    SetStatusText(STATUS_COMPUTER_SIDE, options.computerColor == BLACK ? "Computer is black" : "Computer is white");
}

void ShowTurn()
{
    char text[30];
    wsprintfA(text, "It is %s's turn", clockSide == BLACK ? "Black" : "White");
    SetStatusText(STATUS_TURN, text);
}

int WarnBox(WindowHandle window, const char* text)
{
    return MessageBoxA(static_cast<HWND>(window), text, "Chess", MB_ICONWARNING | MB_OK);
}

int StringBox(WindowHandle windowHandle, int textId, int captionId)
{
    HWND window = static_cast<HWND>(windowHandle);
    HINSTANCE instance =
        window ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) : programInstance;
    char text[80] = "";
    char caption[20] = "";
    LoadStringA(instance, textId, text, sizeof text);
    LoadStringA(instance, captionId, caption, sizeof caption);
    return MessageBoxA(window, text, caption, MB_ICONWARNING | MB_OK);
}
