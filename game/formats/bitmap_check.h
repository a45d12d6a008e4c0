#pragma once
// Whether the bytes of a file make a whole BMP picture, before a window is asked to decode it.
#include <string>
#include <string_view>

namespace vext {

// Empty when the headers are sound and the pixel data is all there; otherwise why not (Russian).
std::string checkBitmap(std::string_view bytes);

} // namespace vext
