#pragma once
// Whether the bytes of a file make a whole BMP picture, before a window is asked to decode it.
#include <string>
#include <string_view>

namespace vext {

// Why a BMP picture cannot be read, said in Russian; also what each edition's own BMP reader says.
namespace bitmap_reason {
inline constexpr std::string_view kNotBmp = "это не картинка BMP";
inline constexpr std::string_view kDamaged = "картинка повреждена";
inline constexpr std::string_view kTooLarge = "картинка слишком велика";
// A BMP whose header, bits per point or compression the system's reader does not take.
inline constexpr std::string_view kUnsupported = "картинка BMP такого вида не поддерживается";
// The system's reader refused a picture that looked sound (out of memory, for one).
inline constexpr std::string_view kSystemRefused = "система не смогла прочитать картинку BMP";
} // namespace bitmap_reason

// Empty when the headers are sound and the pixel data is all there; otherwise why not (Russian).
std::string checkBitmap(std::string_view bytes);

} // namespace vext
