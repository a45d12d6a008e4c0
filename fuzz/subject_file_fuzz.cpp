// The word-to-file-name rule on any word: an accepted word names one file directly inside subjects/
// (no "..", no separator, no NUL, no drive colon), ending in ".bmp", and a word of up to 20
// characters is used whole.
#include "fuzz_check.h"
#include "subject_file.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string word(reinterpret_cast<const char*>(data), size);
    const std::string shown = vext::subjectFileShown(word);
    VEXT_FUZZ_REQUIRE(shown.ends_with(".bmp"));

    const std::optional<std::string> file = vext::subjectFile(word);
    if (!file) return 0;
    constexpr std::string_view folder = "subjects/", extension = ".bmp";
    VEXT_FUZZ_REQUIRE(file->size() > folder.size() + extension.size());
    VEXT_FUZZ_REQUIRE(file->starts_with(folder) && file->ends_with(extension));
    const std::string_view name =
        std::string_view(*file).substr(folder.size(), file->size() - folder.size() - extension.size());
    VEXT_FUZZ_REQUIRE(name.find("..") == std::string_view::npos);
    VEXT_FUZZ_REQUIRE(name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos);
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(*file));
    if (vext::text::charCount(word) <= 20) VEXT_FUZZ_REQUIRE(name == word);
    return 0;
}
