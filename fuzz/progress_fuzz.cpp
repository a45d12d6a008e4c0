// The progress file on any bytes: what is read fits what the game holds (a 32-bit score, an exposure
// of 16 bits), a reason is given exactly when a number is missing, and what the game writes back
// reads back the same. The first eight bytes also serve as a score and an exposure written and read.
#include "fuzz_check.h"
#include "progress.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

void requireReadsBack(std::int32_t score, std::int32_t exposure) {
    const vext::ProgressRead again = vext::parseProgress(vext::formatProgress(score, exposure));
    VEXT_FUZZ_REQUIRE(again.error.empty());
    VEXT_FUZZ_REQUIRE(again.score == score);
    VEXT_FUZZ_REQUIRE(again.exposure == exposure);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vext::ProgressRead read = vext::parseProgress(bytes);

    VEXT_FUZZ_REQUIRE(read.error.empty() == (read.score && read.exposure));
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(read.error)); // it is shown in a box
    if (read.exposure) VEXT_FUZZ_REQUIRE(*read.exposure >= 0 && *read.exposure <= 65535);
    if (read.score && read.exposure) requireReadsBack(*read.score, *read.exposure);

    if (size >= 8) {
        std::int32_t score = 0;
        std::uint32_t raw = 0;
        std::memcpy(&score, data, 4);
        std::memcpy(&raw, data + 4, 4);
        requireReadsBack(score, static_cast<std::int32_t>(1 + raw % 65535)); // any exposure in use
    }
    return 0;
}
