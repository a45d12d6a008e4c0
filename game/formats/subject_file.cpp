#include "subject_file.h"

#include "text.h"

#include <string_view>

namespace vext {

std::string subjectFileShown(const std::string& word) {
    // The old rule cut the name to 29 characters; with words of at most 20 nothing is ever cut.
    return text::firstChars("subjects/" + word, 29) + ".bmp";
}

// "subjects/CON.bmp" would open the console there, not a file.
bool isDeviceName(std::string_view word) {
    std::string base(word.substr(0, word.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base == device) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' &&
           base[3] <= '9';
}

std::optional<std::string> subjectFile(const std::string& word) {
    // Nothing that leads the path elsewhere, and nothing a file name cannot hold on either system
    // (the teacher's tool refuses the same when a word is put in).
    if (word.empty() || word.find_first_of("/\\:*?\"<>|") != std::string::npos ||
        word.find("..") != std::string::npos || !text::isUtf8(word) || isDeviceName(word) ||
        word.back() == '.' || word.back() == ' ' || word.front() == ' ')
        return std::nullopt;
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt; // NUL, tab and the other controls
    return subjectFileShown(word);
}

} // namespace vext
