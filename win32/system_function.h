#pragma once
// A function of a Windows system library the start screen does not need (the file dialog, the
// browser, COM for the computer's voice), found when first called: a library the program imports is
// loaded before its first line runs, and shell32, ole32 and comdlg32 bring some ten more with them.
// Loaded from the system folder by its full path, never from the program's folder or the current
// one.
#include <windows.h>

#include <string>

namespace vext::win32 {

template <class Function> Function* systemFunction(const wchar_t* library, const char* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const HMODULE module = LoadLibraryW((std::wstring(folder, length) + L"\\" + library).c_str());
    if (!module) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace vext::win32
