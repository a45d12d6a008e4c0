// A word's recording on any bytes: the check never reads outside them, a recording it passes has its
// sound inside the file and a length that agrees with it, and a reason it gives is text fit for a box.
#include "fuzz_check.h"
#include "text.h"
#include "voice.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vext::RecordingCheck check = vext::checkRecording(bytes);
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(check.problem));
    if (check.ok()) {
        VEXT_FUZZ_REQUIRE(check.soundAt + check.soundBytes <= size);
        VEXT_FUZZ_REQUIRE(check.soundBytes > 0 && check.durationMs >= 0);
        VEXT_FUZZ_REQUIRE(check.channels >= 1 && check.channels <= 2);
        VEXT_FUZZ_REQUIRE(check.bitsPerSample == 8 || check.bitsPerSample == 16);
        const std::size_t perSecond = static_cast<std::size_t>(check.samplesPerSecond) *
                                      static_cast<std::size_t>(check.channels * check.bitsPerSample / 8);
        VEXT_FUZZ_REQUIRE(static_cast<std::size_t>(check.durationMs) == check.soundBytes * 1000 / perSecond);
    } else {
        VEXT_FUZZ_REQUIRE(check.durationMs == 0);
    }
    VEXT_FUZZ_REQUIRE(!vext::checkRecording(bytes, true).ok()); // longer than the game reads
    return 0;
}
