/* Reads the running chess.exe's windows for the end-to-end test, which clicks
   and looks at the screen from outside.
     window_probe client            left and top of the main window's client area
     window_probe status            "<id>=<text>" for each status window
     window_probe menu POSITION     rectangle of an item of the menu bar
     window_probe control TITLE ID  rectangle of a control of the window TITLE
     window_probe checked TITLE ID  1 when that control (a button) is checked, else 0
     window_probe text TITLE ID     the text of that control, in UTF-8
     window_probe visible TITLE ID  1 when that control is visible, else 0
     window_probe dialog ID         rectangle of a control of the open dialog or
                                    message box (a window of class #32770)
     window_probe listitem ID N     rectangle of entry N of that dialog's list box ID
     window_probe dialogtext ID     the text of a control of the open dialog
     window_probe lines ID          "top=<index>", then each line of a list box of the main window
     window_probe box               the text of an open message box captioned "Chess"
     window_probe close             asks the main window to close
     window_probe window            rectangle of the main window
     window_probe clientsize        width and height of its client area
     window_probe rects             "<id> left top right bottom" for each status window
     window_probe foreground        rectangle of the foreground window, then the
                                    ids of its child windows on one line
   Rectangles and points are in screen pixels. Exit code 1 when a window is
   missing, 2 for bad arguments. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static HWND MainWindow(void) {
    HWND window = FindWindowA("Chess", "Chess");
    if (!window) fprintf(stderr, "window_probe: no window \"Chess\"\n");
    return window;
}

static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (!IsWindowVisible(window) || strcmp(name, "#32770")) return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

/* The first visible dialog among the top-level windows. */
static HWND OpenDialog(void) {
    HWND found = NULL;
    EnumWindows(FindDialog, (LPARAM)&found);
    if (!found) fprintf(stderr, "window_probe: no dialog open\n");
    return found;
}

static void PrintRect(RECT rect) { printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom); }

int main(int argc, char** argv) {
    static const int statusIds[] = {1000, 1001, 1003, 1010, 1011, 1020, 1021, 2220};
    if (argc < 2) return 2;
    if (!strcmp(argv[1], "control") || !strcmp(argv[1], "checked") || !strcmp(argv[1], "text") ||
        !strcmp(argv[1], "visible")) {
        if (argc != 4) return 2;
        HWND dialog = FindWindowA(NULL, argv[2]);
        HWND control = dialog ? GetDlgItem(dialog, atoi(argv[3])) : NULL;
        if (!control) return 1;
        if (argv[1][0] == 't') {
            wchar_t wide[1024] = L"";
            char text[4096] = "";
            GetWindowTextW(control, wide, 1024);
            /* A list-only combo box has no text of its own: its selection's. */
            LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
            if (!wide[0] && selected != CB_ERR && SendMessageW(control, CB_GETLBTEXTLEN, selected, 0) < 1024)
                SendMessageW(control, CB_GETLBTEXT, selected, (LPARAM)wide);
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, NULL, NULL);
            printf("%s\n", text);
            return 0;
        }
        if (argv[1][0] == 'v') {
            printf("%d\n", IsWindowVisible(control) != 0);
            return 0;
        }
        if (argv[1][1] == 'h') {
            printf("%d\n", SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return 0;
        }
        RECT rect;
        GetWindowRect(control, &rect);
        PrintRect(rect);
        return 0;
    }
    if (!strcmp(argv[1], "dialog") || !strcmp(argv[1], "listitem")) {
        HWND dialog = OpenDialog();
        if (!dialog) return 1;
        if (argc < 3) return 2;
        HWND control = GetDlgItem(dialog, atoi(argv[2]));
        if (!control) return 1;
        RECT rect;
        if (argv[1][0] == 'l') {
            if (argc != 4) return 2;
            if (SendMessageA(control, LB_GETITEMRECT, atoi(argv[3]), (LPARAM)&rect) == LB_ERR) return 1;
            MapWindowPoints(control, NULL, (POINT*)&rect, 2);
        } else {
            GetWindowRect(control, &rect);
        }
        PrintRect(rect);
        return 0;
    }
    if (!strcmp(argv[1], "dialogtext") && argc == 3) {
        HWND dialog = OpenDialog();
        char text[256] = "";
        if (!dialog || !GetDlgItemTextA(dialog, atoi(argv[2]), text, sizeof text)) return 1;
        printf("%s\n", text);
        return 0;
    }
    if (!strcmp(argv[1], "foreground")) {
        HWND front = GetForegroundWindow();
        if (!front) return 1;
        RECT rect;
        GetWindowRect(front, &rect);
        PrintRect(rect);
        for (HWND child = GetWindow(front, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            printf("%d ", GetDlgCtrlID(child));
        printf("\n");
        return 0;
    }
    if (!strcmp(argv[1], "box")) {
        HWND box = FindWindowA("#32770", "Chess");
        char text[512] = "";
        if (!box || !GetDlgItemTextA(box, 0xFFFF, text, sizeof text)) return 1;
        printf("%s\n", text);
        return 0;
    }
    HWND window = MainWindow();
    if (!window) return 1;
    if (!strcmp(argv[1], "client")) {
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        printf("%ld %ld\n", origin.x, origin.y);
    } else if (!strcmp(argv[1], "status")) {
        for (unsigned i = 0; i < sizeof statusIds / sizeof statusIds[0]; i++) {
            char text[256] = "";
            GetWindowTextA(GetDlgItem(window, statusIds[i]), text, sizeof text);
            printf("%d=%s\n", statusIds[i], text);
        }
    } else if (!strcmp(argv[1], "rects")) {
        for (unsigned i = 0; i < sizeof statusIds / sizeof statusIds[0]; i++) {
            RECT rect;
            GetWindowRect(GetDlgItem(window, statusIds[i]), &rect);
            printf("%d ", statusIds[i]);
            PrintRect(rect);
        }
    } else if (!strcmp(argv[1], "clientsize")) {
        RECT rect;
        GetClientRect(window, &rect);
        printf("%ld %ld\n", rect.right, rect.bottom);
    } else if (!strcmp(argv[1], "window")) {
        RECT rect;
        GetWindowRect(window, &rect);
        PrintRect(rect);
    } else if (!strcmp(argv[1], "lines") && argc == 3) {
        HWND list = GetDlgItem(window, atoi(argv[2]));
        if (!list) return 1;
        int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
        printf("top=%d\n", (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        /* Read as wide text: across processes Wine hands the list's text over
           in the list's own form. */
        for (int i = 0; i < count; i++) {
            WCHAR wide[256] = L"";
            char text[256] = "";
            if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < (LRESULT)(sizeof wide / sizeof wide[0]))
                SendMessageW(list, LB_GETTEXT, i, (LPARAM)wide);
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, NULL);
            printf("%s\n", text);
        }
    } else if (!strcmp(argv[1], "close")) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    } else if (!strcmp(argv[1], "menu") && argc == 3) {
        RECT rect;
        if (!GetMenuItemRect(window, GetMenu(window), atoi(argv[2]), &rect)) return 1;
        PrintRect(rect);
    } else {
        return 2;
    }
    return 0;
}
