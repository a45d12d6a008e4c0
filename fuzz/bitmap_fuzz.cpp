// The picture check on any bytes, and Qt's decoder behind it: whatever the check lets through is
// decoded without a crash, and a decoded picture is no larger than the check allows. The game's code
// is instrumented; Qt's is not, so there ASan sees only the memory calls it intercepts.
#include "bitmap_check.h"
#include "bitmap_decode.h"
#include "fuzz_check.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string problem = vext::checkBitmap(bytes);
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(problem)); // it is shown in a box
    if (!problem.empty()) return 0;

    std::string reason;
    const vext::PictureRef picture = vext::decodeBmp(bytes, &reason);
    if (!picture) {
        VEXT_FUZZ_REQUIRE(!reason.empty());
        return 0;
    }
    const QImage& image = static_cast<const vext::QtPicture&>(*picture).image;
    VEXT_FUZZ_REQUIRE(image.width() >= 1 && image.width() <= 10000);
    VEXT_FUZZ_REQUIRE(image.height() >= 1 && image.height() <= 10000);
    return 0;
}
