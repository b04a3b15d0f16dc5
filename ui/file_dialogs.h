// The file-name dialogs: a file to write (save, listing) and a file to read.
#pragma once

#include <windows.h>

// Room for a bare file name handed back to the caller.
constexpr int FILE_NAME_SIZE = OFS_MAXPATHNAME;

// Both return 1 for OK, 0 for Cancel. name receives the bare file name (for
// messages) and fileInfo.szPathName the resolved full path.
// The save dialog creates a new file empty; existed tells whether it was there.
int AskSaveName(HWND window, const char* defaultName, const char* extension, int& existed, char (&name)[FILE_NAME_SIZE],
                OFSTRUCT& fileInfo);
int AskOpenName(HWND window, const char* pattern, const char* extension, int attributes, char (&name)[FILE_NAME_SIZE],
                OFSTRUCT& fileInfo);
