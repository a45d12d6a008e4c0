#pragma once
// The word list file: one word per line, Windows-1251 (UTF-8 accepted too).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vext {

inline constexpr int kWordLines = 135;
// More than 135 lines of 20 characters ever need; a larger file is read only this far.
inline constexpr std::size_t kWordListReadLimit = 1 << 20;

// Entry i is word number i (1..135) in UTF-8; entry 0 and entries past the file's last line stay
// empty.
using WordArray = std::array<std::string, kWordLines + 1>;

struct WordList {
    WordArray words{};
    int lines = 0; // lines read, at most 135
};

WordList parseWordList(std::string_view bytes);

} // namespace vext
