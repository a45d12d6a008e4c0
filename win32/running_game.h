#pragma once
// A second start in a game folder whose game is running hands over to it: the running window comes
// to the front, and the second start ends without touching a file.
#include <windows.h>

#include <string>

namespace vext::win32 {

// In the running game: marks its window as the game of the folder named key, for second starts.
void answerSecondStarts(HWND window, const std::string& key);
// In the second start: brings the folder's running game (and a box open over it) to the front; false
// when its window cannot be found.
bool bringRunningGameForward(const std::string& key);

} // namespace vext::win32
