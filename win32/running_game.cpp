#include "running_game.h"

namespace vext::win32 {

namespace {

std::wstring propertyName(const std::string& key) {
    return std::wstring(key.begin(), key.end()); // the key is plain ASCII
}

struct Search {
    std::wstring property;
    HWND found = nullptr;
};

BOOL CALLBACK findMarked(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!GetPropW(window, search->property.c_str())) return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

void answerSecondStarts(HWND window, const std::string& key) {
    SetPropW(window, propertyName(key).c_str(), reinterpret_cast<HANDLE>(1));
}

bool bringRunningGameForward(const std::string& key) {
    Search search{propertyName(key)};
    // The running game may still be starting: its window comes within a second or two.
    for (int attempt = 0; attempt < 20 && !search.found; ++attempt) {
        if (attempt > 0) Sleep(100);
        EnumWindows(findMarked, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found) return false;
    if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
    // Put above every other window even where the system keeps the focus where it is (Wine lets
    // another program's window lie over the game's otherwise); a box open over the window (the exit
    // question) stays above it, as the window it belongs to is what the player must see.
    const HWND front = GetLastActivePopup(search.found);
    for (HWND w : {search.found, front}) {
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetForegroundWindow(front);
    return true;
}

} // namespace vext::win32
