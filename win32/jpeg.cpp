// JPEG decoding by stb_image (Debian's libstb-dev, compiled into the game core, game/stb_decoders.cpp):
// the same decoder on every Windows, under Wine and in the Linux edition's words window.
#include "pixels.h"

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include "stb_warnings_off.h"
#include VEXT_STB_IMAGE // by its full path: /usr/include must not come before mingw's headers
#include "stb_warnings_on.h"

#include <limits>

namespace vext::win32 {

Pixels decodeJpeg(std::string_view file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    unsigned char* rgb = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                               static_cast<int>(file.size()), &w, &h, &channels, 3);
    if (!rgb) {
        if (error) *error = "картинка JPEG не читается";
        return {};
    }
    Pixels out;
    out.width = w;
    out.height = h;
    out.bgrx.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < out.bgrx.size(); ++i) {
        const unsigned char* p = rgb + 3 * i;
        out.bgrx[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    stbi_image_free(rgb);
    return out;
}

} // namespace vext::win32
