#include "wordlist.h"

#include "text.h"

#include <vector>

namespace vext {

namespace {

constexpr char kCtrlZ = 26;
// Twenty characters take at most 80 bytes in UTF-8; the rest of a line is never used.
constexpr std::size_t kKeptBytes = 4 * kWordLength;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Well-formed UTF-8, but for one character cut short at the end of a line that was cut.
bool isUtf8Start(std::string_view bytes, bool cut) {
    if (cut) {
        std::size_t lead = bytes.size();
        while (lead > 0 && bytes.size() - lead < 4 &&
               (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto b = static_cast<unsigned char>(bytes[lead - 1]);
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            if (bytes.size() - (lead - 1) < need) bytes = bytes.substr(0, lead - 1);
        }
    }
    return text::isUtf8(bytes);
}

} // namespace

WordList parseWordList(std::string_view bytes) {
    if (const auto end = bytes.find(kCtrlZ); end != std::string_view::npos) bytes = bytes.substr(0, end);
    const bool bom = bytes.starts_with(kBom);
    if (bom) bytes.remove_prefix(kBom.size());

    // The lines the game uses, each cut to what a word can take.
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has begun and not yet ended
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (lines.size() == kWordLines) break;
        } else if (c != '\r') { // a CR ends no line; it is dropped
            if (line.size() < kKeptBytes) line += c;
            open = true;
        }
    }
    if (open && lines.size() < kWordLines) lines.push_back(std::move(line)); // no line break at the end

    // Saved as UTF-8 (with or without its byte order mark) it is read as such; anything else is the
    // Russian code page. Cyrillic in Windows-1251 is practically never well-formed UTF-8.
    bool wide = false, utf8 = true;
    for (const std::string& l : lines) {
        for (char c : l)
            if (static_cast<unsigned char>(c) >= 0x80) wide = true;
        if (!isUtf8Start(l, l.size() == kKeptBytes)) utf8 = false;
    }
    utf8 = bom || (wide && utf8);

    WordList list;
    list.lines = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        list.words[i + 1] = text::firstChars(utf8 ? lines[i] : text::fromCp1251(lines[i]), kWordLength);
    return list;
}

std::optional<std::string> encodeWordList(const WordArray& words) {
    int last = 0;
    for (int i = 1; i <= kWordLines; ++i)
        if (!words[static_cast<std::size_t>(i)].empty()) last = i;
    std::string bytes;
    for (int i = 1; i <= last; ++i) {
        const std::optional<std::string> line = text::toCp1251(words[static_cast<std::size_t>(i)]);
        if (!line) return std::nullopt;
        bytes += *line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace vext
