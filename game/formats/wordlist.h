#pragma once
// The word list file: one word per line, Windows-1251 (UTF-8 accepted too), and its layout: which
// numbers each level shows.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vext {

// The word list's file in the game folder.
inline const std::string kWordListFile = "Word116.str";
inline constexpr int kWordLines = 135;
// Level 1 shows words 1..39, level 2 words 1..59, level 3 and above words 1..115; words 116..135
// are kept in the list but never shown.
inline constexpr int kLastLevelOneWord = 39;
inline constexpr int kLastLevelTwoWord = 59;
inline constexpr int kLastShownWord = 115;
// The longest word the game keeps from a line, in characters.
inline constexpr std::size_t kWordLength = 20;
// More than 135 lines of 20 characters ever need; a larger file is read only this far.
inline constexpr std::size_t kWordListReadLimit = 1 << 20;

// The highest word number a level shows (1..115).
constexpr int lastWordOfLevel(int level) {
    return level <= 1 ? kLastLevelOneWord : level == 2 ? kLastLevelTwoWord : kLastShownWord;
}

// The four groups of the list, as a grown-up sees them.
struct WordGroup {
    int first = 0, last = 0;
    std::string_view title; // UTF-8
};
inline constexpr std::array<WordGroup, 4> kWordGroups = {{
    {1, kLastLevelOneWord, "С первого уровня (слова 1–39)"},
    {kLastLevelOneWord + 1, kLastLevelTwoWord, "Со второго уровня (40–59)"},
    {kLastLevelTwoWord + 1, kLastShownWord, "С третьего уровня (60–115)"},
    {kLastShownWord + 1, kWordLines, "Не показываются (116–135)"},
}};
// The group index (0..3) of word number 1..135.
constexpr int groupOfWord(int number) {
    return number <= kLastLevelOneWord   ? 0
           : number <= kLastLevelTwoWord ? 1
           : number <= kLastShownWord    ? 2
                                         : 3;
}

// Entry i is word number i (1..135) in UTF-8; entry 0 and entries past the file's last line stay
// empty.
using WordArray = std::array<std::string, kWordLines + 1>;

struct WordList {
    WordArray words{};
    int lines = 0; // lines read, at most 135
};

WordList parseWordList(std::string_view bytes);

// The word list file as the game reads it back: words 1..last non-empty one, each in Windows-1251
// followed by CR LF (an empty word is an empty line). nullopt when a word has a character
// Windows-1251 cannot hold (text::toCp1251 says which).
std::optional<std::string> encodeWordList(const WordArray& words);

} // namespace vext
