// A game picture made from any bytes, as a grown-up may choose any file: no crash, no memory beyond
// what the size limits allow, and either a reason (shown in a box) or a whole 200 × 200 picture with
// its 5-5-5 file. stb_image and stb_image_resize are compiled into the game core, so they are
// instrumented too; a JPEG goes through the system's libjpeg-turbo, shrunk as a photo is, its errors
// brought back through the one setjmp in jpeg_decoder.cpp.
#include "bitmap_check.h"
#include "fuzz_check.h"
#include "game_picture.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const vext::MadePicture made = vext::makeGamePicture(bytes);
    (void)vext::exifOrientation(bytes);
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(made.error));
    if (!made.error.empty()) {
        VEXT_FUZZ_REQUIRE(made.bmp.empty());
        return 0;
    }
    VEXT_FUZZ_REQUIRE(made.preview.width == vext::kPictureSide && made.preview.height == vext::kPictureSide);
    VEXT_FUZZ_REQUIRE(made.bmp.size() == 54u + 2u * vext::kPictureSide * vext::kPictureSide);
    VEXT_FUZZ_REQUIRE(vext::checkBitmap(made.bmp).empty()); // the game reads what was made
    return 0;
}
