// The word list reader on any bytes: never more than 135 words, none over 20 characters, no line
// break inside a word, and well-formed UTF-8 out whenever the file was well-formed UTF-8 or was read
// as the Russian code page (only a file marked UTF-8 by its byte order mark that is not may pass its
// bytes on as they are).
#include "fuzz_check.h"
#include "text.h"
#include "wordlist.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vext::WordList list = vext::parseWordList(bytes);

    VEXT_FUZZ_REQUIRE(list.lines >= 0 && list.lines <= vext::kWordLines);
    VEXT_FUZZ_REQUIRE(list.words[0].empty());
    const bool wellFormed = vext::text::isUtf8(bytes) || !bytes.starts_with("\xEF\xBB\xBF");
    for (int i = 1; i <= vext::kWordLines; ++i) {
        const std::string& word = list.words[static_cast<std::size_t>(i)];
        if (i > list.lines) VEXT_FUZZ_REQUIRE(word.empty());
        VEXT_FUZZ_REQUIRE(vext::text::charCount(word) <= 20);
        VEXT_FUZZ_REQUIRE(word.find_first_of("\r\n") == std::string::npos);
        if (wellFormed) VEXT_FUZZ_REQUIRE(vext::text::isUtf8(word));
    }
    return 0;
}
