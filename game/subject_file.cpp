#include "subject_file.h"

#include "text.h"

#include <string_view>

namespace vext {

std::string subjectFileShown(const std::string& word) {
    // The old rule cut the name to 29 characters; with words of at most 20 nothing is ever cut.
    return text::firstChars("subjects/" + word, 29) + ".bmp";
}

std::optional<std::string> subjectFile(const std::string& word) {
    if (word.empty() || word.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos ||
        word.find("..") != std::string::npos || !text::isUtf8(word))
        return std::nullopt;
    return subjectFileShown(word);
}

} // namespace vext
