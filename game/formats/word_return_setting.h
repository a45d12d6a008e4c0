#pragma once
// The grown-ups' setting «Трудные слова возвращаются»: whether the game chooses a round's words from
// what it remembers of the child's words (the words missed come back soon, the words read surely
// seldom), or draws them all at random as it always did. On unless a grown-up turned it off.
#include "files.h"

#include <string>
#include <string_view>

namespace vext {

inline const std::string kWordReturnSettingFile = "Трудные слова.txt";
inline constexpr std::string_view kWordReturnLabel = "Трудные слова возвращаются";
inline constexpr std::string_view kWordReturnTip =
    "Слово, в котором ребёнок ошибся, снова появится в ближайших раундах, пока он не прочитает его "
    "верно дважды подряд; слова, прочитанные уверенно, появляются реже. Без отметки слова выбираются "
    "случайно.";
// The file's two choices, on one line.
inline constexpr std::string_view kWordsReturn = "возвращаются";
inline constexpr std::string_view kWordsDoNotReturn = "не возвращаются";

struct WordReturnSetting {
    bool on = true;
    std::string problem; // Russian, naming the file; the default is used
};
// The setting from the game folder: on when the file is missing or says neither choice.
WordReturnSetting readWordReturnSetting(Files& files);
std::string formatWordReturnSetting(bool on);
// Written beside and moved into place; empty when done, else the Russian message naming the file.
std::string saveWordReturnSetting(Files& files, bool on);

} // namespace vext
