/*
 * Gathers the lines an import refused and words them for its message: with 45 refused, the first
 * 40 are quoted and the last line counts the other 5.
 */
#include "refused_lines.h"

#include "text.h"

namespace vext {

void RefusedLines::add(int line, const std::string& shown, const std::string& why) {
    // Counted past kListed too, because said() works out the remainder from it.
    if (++count_ <= kListed)
        listed_.push_back("строка " + std::to_string(line) + ", «" + shown + "»: " + why);
}

std::string RefusedLines::said(std::string_view heading) const {
    if (count_ == 0) return {};
    std::string all = "\n" + std::string(heading);
    for (const std::string& line : listed_) all += "\n" + line;
    if (count_ > kListed)
        all += "\nи ещё " + text::counted(count_ - kListed, "строка", "строки", "строк") + ".";
    return all;
}

} // namespace vext
