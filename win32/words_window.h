#pragma once
// The grown-ups' window for the game's words and pictures (PVext.exe --words): the word list in its
// four groups with thumbnails and marks, and every change handed to the core's WordBook.
#include "files.h"

#include <windows.h>

namespace vext::win32 {

// Shows the window on the game folder files until it is closed; returns the program's exit status.
int runWordsWindow(HINSTANCE instance, Files& files, bool gameRunning);

} // namespace vext::win32
