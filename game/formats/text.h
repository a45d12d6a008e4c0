#pragma once
// Text as the game holds it: UTF-8. The word list may come in the Russian code page Windows-1251.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vext::text {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view bytes);
// Windows-1251 to UTF-8; every byte maps to one character.
std::string fromCp1251(std::string_view bytes);
// Well-formed UTF-8 to Windows-1251; nullopt when a character has no place in that code page.
std::optional<std::string> toCp1251(std::string_view utf8);
// The first n characters (code points) of well-formed UTF-8; a character is never split.
std::string firstChars(std::string_view utf8, std::size_t n);
std::size_t charCount(std::string_view utf8);
// A one-line setting file's text: without the byte order mark a text editor may put in, and without
// spaces and line ends around it.
std::string_view settingText(std::string_view bytes);
// A one-line setting file is a few words: anything longer is not the setting.
inline constexpr std::size_t kSettingReadLimit = 256;

// The Russian form of a counted noun for n: one (1, 21, 101), few (2–4, 22–24) or many (0, 5–20,
// 25–30, 111–114): plural(n, "раунд", "раунда", "раундов").
std::string_view plural(long long n, std::string_view one, std::string_view few, std::string_view many);
// n and its noun: counted(2, "очко", "очка", "очков") is "2 очка".
std::string counted(long long n, std::string_view one, std::string_view few, std::string_view many);

} // namespace vext::text
