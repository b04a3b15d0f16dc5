#include "file_dialogs.h"

#include <cstring>

#include "dialogs.h"
#include "resource.h"

namespace {

// As typed, the edit field holds at most 80 characters; the buffers also
// take a directory picked from the list joined with a backslash and the
// pattern. Every join is bounded: a text that does not fit is refused.
constexpr int TYPED_NAME_LIMIT = 80;
constexpr int FILE_TEXT_SIZE = MAX_PATH;

char fileSpec[FILE_TEXT_SIZE];
char fileEntry[FILE_TEXT_SIZE];
char defaultExtension[16];
int fileExisted;
int listAttributes;
OFSTRUCT* fileRecord;

constexpr UINT DIRECTORY_LIST_ATTRIBUTES = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;

int Append(char (&text)[FILE_TEXT_SIZE], const char* tail) {
    size_t length = std::strlen(text);
    if (length + std::strlen(tail) >= sizeof text) return 0;
    std::strcpy(text + length, tail);
    return 1;
}

void Copy(char (&text)[FILE_TEXT_SIZE], const char* source) { lstrcpynA(text, source, sizeof text); }

// The part of a resolved path after its last backslash.
const char* NamePart(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// The chosen name: the file part of the resolved path, in the ANSI set.
void TakeResolvedName() {
    Copy(fileEntry, NamePart(fileRecord->szPathName));
    OemToCharA(fileEntry, fileEntry);
}

void StartNameField(HWND dialog, const char* text) {
    SendDlgItemMessageA(dialog, IDC_FILE_NAME, EM_LIMITTEXT, TYPED_NAME_LIMIT, 0);
    SetDlgItemTextA(dialog, IDC_FILE_NAME, text);
}

// OK is offered exactly while there is a name to take.
void FollowNameField(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_FILE_NAME)) > 0);
}

// Reads the edit field into fileEntry; 0 when it is empty.
int ReadNameField(HWND dialog) {
    GetDlgItemTextA(dialog, IDC_FILE_NAME, fileEntry, TYPED_NAME_LIMIT + 1);
    return fileEntry[0] != '\0';
}

int SaveDialogOk(HWND dialog) {
    if (!ReadNameField(dialog) || OpenFile(fileEntry, fileRecord, OF_PARSE) == HFILE_ERROR) return 0;
    if (!std::strchr(NamePart(fileRecord->szPathName), '.') && !Append(fileEntry, defaultExtension)) return 0;
    if (OpenFile(fileEntry, fileRecord, OF_EXIST | OF_WRITE) != HFILE_ERROR)
        fileExisted = 1;
    else if (OpenFile(fileEntry, fileRecord, OF_EXIST | OF_CREATE) != HFILE_ERROR)
        fileExisted = 0;
    else
        return 0;
    TakeResolvedName();
    return 1;
}

INT_PTR CALLBACK SaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // Shows the current directory. The listing call refuses a name
        // without wildcards, so it gets a pattern rather than the default name.
        char anyFile[] = "*.*";
        DlgDirListA(dialog, anyFile, 0, IDC_FILE_DIRECTORY, 0);
        StartNameField(dialog, fileSpec);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FILE_NAME:
            if (HIWORD(wParam) == EN_CHANGE) FollowNameField(dialog);
            return TRUE;
        case IDOK:
            if (SaveDialogOk(dialog))
                EndDialog(dialog, 1);
            else
                MessageBeep(MB_OK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// Lists the files matching pattern (which may lead with a drive or
// directory that becomes current; pattern then keeps only the rest) and the
// directories and drives. 0 when pattern is not valid.
int RefreshLists(HWND dialog, char (&pattern)[FILE_TEXT_SIZE]) {
    if (!DlgDirListA(dialog, pattern, IDC_FILE_LIST, IDC_FILE_DIRECTORY, listAttributes)) return 0;
    char directories[FILE_TEXT_SIZE];
    Copy(directories, pattern);
    DlgDirListA(dialog, directories, IDC_DIRECTORY_LIST, 0, DIRECTORY_LIST_ATTRIBUTES);
    return 1;
}

// Takes the selection of a list into fileEntry; 1 when it is a directory or
// drive, which then gets the pattern appended (a listed name of at most 95
// characters and a pattern of at most 80 always fit).
int TakeSelection(HWND dialog, int listId) {
    if (!DlgDirSelectExA(dialog, fileEntry, 96, listId)) return 0;
    Append(fileEntry, fileSpec);
    return 1;
}

// Returns 1 when the dialog ends with fileEntry naming an existing file;
// else the dialog stays, after a beep unless a directory was entered.
int OpenDialogOk(HWND dialog) {
    if (!ReadNameField(dialog)) {
        MessageBeep(MB_OK);
        return 0;
    }
    char typed[TYPED_NAME_LIMIT + 1];
    lstrcpynA(typed, fileEntry, sizeof typed);
    char last = typed[std::strlen(typed) - 1];
    if ((last == '\\' || last == ':') && !Append(fileEntry, fileSpec)) {
        MessageBeep(MB_OK);
        return 0;
    }
    // A pattern becomes the one the lists follow.
    if (std::strpbrk(fileEntry, "*?")) {
        if (!RefreshLists(dialog, fileEntry)) {
            MessageBeep(MB_OK);
            return 0;
        }
        Copy(fileSpec, fileEntry);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, fileSpec);
    }
    // A directory: enter it and show its files.
    if (Append(fileEntry, "\\") && Append(fileEntry, fileSpec) && RefreshLists(dialog, fileEntry)) {
        Copy(fileSpec, fileEntry);
        SetDlgItemTextA(dialog, IDC_FILE_NAME, fileSpec);
        return 0;
    }
    // A file, as typed or with the default extension.
    Copy(fileEntry, typed);
    if (OpenFile(fileEntry, fileRecord, OF_EXIST) == HFILE_ERROR &&
        (!Append(fileEntry, defaultExtension) || OpenFile(fileEntry, fileRecord, OF_EXIST) == HFILE_ERROR)) {
        MessageBeep(MB_OK);
        return 0;
    }
    TakeResolvedName();
    return 1;
}

INT_PTR CALLBACK OpenDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        RefreshLists(dialog, fileSpec);
        StartNameField(dialog, fileSpec);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FILE_NAME:
            if (HIWORD(wParam) == EN_CHANGE) FollowNameField(dialog);
            return TRUE;
        case IDC_FILE_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                TakeSelection(dialog, IDC_FILE_LIST);
                SetDlgItemTextA(dialog, IDC_FILE_NAME, fileEntry);
            } else if (HIWORD(wParam) == LBN_DBLCLK) {
                int directory = TakeSelection(dialog, IDC_FILE_LIST);
                if (directory) RefreshLists(dialog, fileEntry);
                SetDlgItemTextA(dialog, IDC_FILE_NAME, fileEntry);
                if (!directory && OpenDialogOk(dialog)) EndDialog(dialog, 1);
            }
            return TRUE;
        case IDC_DIRECTORY_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK && TakeSelection(dialog, IDC_DIRECTORY_LIST)) {
                RefreshLists(dialog, fileEntry);
                SetDlgItemTextA(dialog, IDC_FILE_NAME, fileEntry);
            }
            return TRUE;
        case IDOK:
            if (OpenDialogOk(dialog)) EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int RunFileDialog(HWND window, int dialogId, DLGPROC procedure, char (&name)[FILE_NAME_SIZE], OFSTRUCT& fileInfo) {
    fileRecord = &fileInfo;
    fileInfo.cBytes = sizeof fileInfo;
    int chosen =
        static_cast<int>(DialogBoxParamA(InstanceOf(window), MAKEINTRESOURCEA(dialogId), window, procedure, 0));
    lstrcpynA(name, fileEntry, FILE_NAME_SIZE);
    return chosen == 1;
}

}  // namespace

int AskSaveName(HWND window, const char* defaultName, const char* extension, int& existed, char (&name)[FILE_NAME_SIZE],
                OFSTRUCT& fileInfo) {
    Copy(fileSpec, defaultName);
    lstrcpynA(defaultExtension, extension, sizeof defaultExtension);
    int chosen = RunFileDialog(window, IDD_SAVE_NAME, SaveDialogProc, name, fileInfo);
    existed = fileExisted;
    return chosen;
}

int AskOpenName(HWND window, const char* pattern, const char* extension, int attributes, char (&name)[FILE_NAME_SIZE],
                OFSTRUCT& fileInfo) {
    Copy(fileSpec, pattern);
    lstrcpynA(defaultExtension, extension, sizeof defaultExtension);
    listAttributes = attributes;
    return RunFileDialog(window, IDD_OPEN_NAME, OpenDialogProc, name, fileInfo);
}
