#include "message_box.h"

#include <string>
#include <vector>

#include "clock_view.h"
#include "wide_text.h"

namespace {

HHOOK boxHook = nullptr;
HWND boxOwner = nullptr;

struct HeldWarning {
    HWND owner;
    std::string text, caption;
    UINT style;
};
bool holdingWarnings = false;
std::vector<HeldWarning> heldWarnings;

// Moves the box, as it is first activated, to the middle of its owner (kept
// on the owner's screen).
LRESULT CALLBACK CentreBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && boxOwner) {
        HWND box = reinterpret_cast<HWND>(wParam);
        RECT owner, rect;
        GetWindowRect(boxOwner, &owner);
        GetWindowRect(box, &rect);
        int width = rect.right - rect.left, height = rect.bottom - rect.top;
        int x = (owner.left + owner.right - width) / 2, y = (owner.top + owner.bottom - height) / 2;
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoA(MonitorFromWindow(boxOwner, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            if (x + width > work.right) x = work.right - width;
            if (y + height > work.bottom) y = work.bottom - height;
            if (x < work.left) x = work.left;
            if (y < work.top) y = work.top;
        }
        SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Only the box itself: windows it opens stay where they open.
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
        boxOwner = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int CentredMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    if (holdingWarnings && (style & MB_TYPEMASK) == MB_OK) {
        heldWarnings.push_back(HeldWarning{owner, text, caption, style});
        return IDOK;
    }
    // A box opened while another one opens (from a nested handler) stays
    // where the platform puts it.
    if (owner && IsWindow(owner) && !boxHook) {
        boxOwner = owner;
        boxHook = SetWindowsHookExA(WH_CBT, CentreBoxHook, nullptr, GetCurrentThreadId());
    }
    HoldClocks();
    // The texts are UTF-8: a file name shows as it is.
    int result = MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), style);
    ReleaseClocks();
    if (boxHook) {
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
        boxOwner = nullptr;
    }
    return result;
}

void HoldWarnings() { holdingWarnings = true; }

void ShowHeldWarnings() {
    holdingWarnings = false;
    std::vector<HeldWarning> waiting;
    waiting.swap(heldWarnings);
    for (const HeldWarning& warning : waiting)
        CentredMessageBox(IsWindow(warning.owner) ? warning.owner : nullptr, warning.text.c_str(),
                          warning.caption.c_str(), warning.style);
}
