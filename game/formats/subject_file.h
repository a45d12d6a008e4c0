#pragma once
// The file of a word's picture: "subjects/" + the word + ".bmp", relative to the game folder.
#include <optional>
#include <string>
#include <string_view>

namespace vext {

// The picture's file name for a word (UTF-8); nullopt for a word that would lead the path out of
// subjects/ or is no file name on Linux or Windows (a separator, a drive colon, "..", a control
// character, one of * ? " < > |, a device name such as CON, a blank at either end, a final dot, empty).
std::optional<std::string> subjectFile(const std::string& word);
// The name shown in a message about the word's picture, also when subjectFile refuses the word.
std::string subjectFileShown(const std::string& word);
// Whether a name is one Windows keeps for its devices (CON, NUL, COM1…), whatever follows the
// first dot and in any case.
bool isDeviceName(std::string_view name);

} // namespace vext
