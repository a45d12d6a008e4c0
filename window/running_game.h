#pragma once
// A second start in a game folder whose game is running hands over to it: the running window comes
// to the front, and the second start ends without touching a file.
#include <QString>

class QWidget;

namespace vext {

// In the running game: brings window (and a box open over it) to the front whenever a second start
// in the same folder knocks at key.
void answerSecondStarts(QWidget& window, const QString& key);
// In the second start: asks the game at key to come to the front; false when it cannot be reached.
bool bringRunningGameForward(const QString& key);

} // namespace vext
