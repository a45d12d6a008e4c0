#include "game_picture.h"

#include "bitmap_check.h"
#include "jpeg_decoder.h"

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include VEXT_STB_IMAGE
#include VEXT_STB_IMAGE_RESIZE

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vext {

namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};
using StbPixels = std::unique_ptr<unsigned char, StbFree>;

std::uint32_t bytesAt(std::string_view b, std::size_t at, int n, bool bigEndian) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        const auto byte =
            static_cast<unsigned char>(b[at + static_cast<std::size_t>(bigEndian ? i : n - 1 - i)]);
        v = (v << 8) | byte;
    }
    return v;
}

// The Orientation tag of an APP1 Exif segment's body (after "Exif\0\0"), or 1.
int orientationInTiff(std::string_view tiff) {
    if (tiff.size() < 8) return 1;
    bool big = false;
    if (tiff.starts_with("MM"))
        big = true;
    else if (!tiff.starts_with("II"))
        return 1;
    const std::uint32_t ifd = bytesAt(tiff, 4, 4, big);
    if (ifd > tiff.size() - 2) return 1;
    const std::uint32_t count = bytesAt(tiff, ifd, 2, big);
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::size_t entry = ifd + 2 + 12 * static_cast<std::size_t>(k);
        if (entry + 12 > tiff.size()) return 1;
        if (bytesAt(tiff, entry, 2, big) != 0x0112) continue;
        const std::uint32_t type = bytesAt(tiff, entry + 2, 2, big);
        const std::uint32_t value = type == 3 ? bytesAt(tiff, entry + 8, 2, big) : 0;
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

// Where the upright picture's pixel (x, y) is in the stored one (stored size w × h), for each
// EXIF orientation.
void storedPlace(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    switch (orientation) {
    case 2:
        sx = w - 1 - x, sy = y;
        break;
    case 3:
        sx = w - 1 - x, sy = h - 1 - y;
        break;
    case 4:
        sx = x, sy = h - 1 - y;
        break;
    case 5:
        sx = y, sy = x;
        break;
    case 6:
        sx = y, sy = h - 1 - x;
        break;
    case 7:
        sx = w - 1 - y, sy = h - 1 - x;
        break;
    case 8:
        sx = w - 1 - y, sy = x;
        break;
    default:
        sx = x, sy = y;
        break;
    }
}

const std::string kNotAPicture = "это не картинка (годятся PNG, JPEG, BMP и GIF)";
const std::string kDamaged = "картинка повреждена или записана не до конца";
const std::string kNoMemory = "не хватает памяти, чтобы уменьшить картинку";

// The file from its JPEG start marker FF D8 on, or empty when it is no JPEG. Fill bytes 0xFF may come
// before the marker (libjpeg wants the marker first).
std::string_view jpegFrom(std::string_view b) {
    std::size_t at = 0;
    while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;
    if (at == 0 || at >= b.size() || static_cast<unsigned char>(b[at]) != 0xD8) return {};
    return b.substr(at - 1);
}

// Calls visit(marker, body) for each whole segment of a JPEG before its pixels, until visit returns
// true.
template <class Visit> void eachJpegSegment(std::string_view b, Visit visit) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return; // the pixels begin
        const std::size_t length = bytesAt(b, at + 2, 2, true);
        if (length < 2 || at + 2 + length > b.size()) return;
        if (visit(marker, b.substr(at + 4, length - 2))) return;
        at += 2 + length;
    }
}

// The size a JPEG's frame header (SOF0..SOF15, not DHT, JPG or DAC) says, read by the game itself:
// a picture too large is refused before the decoder sets up anything for it.
bool jpegFrameSize(std::string_view b, int& w, int& h) {
    bool found = false;
    eachJpegSegment(b, [&](unsigned char marker, std::string_view body) {
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC ||
            body.size() < 5)
            return false;
        h = static_cast<int>(bytesAt(body, 1, 2, true));
        w = static_cast<int>(bytesAt(body, 3, 2, true));
        found = true;
        return true;
    });
    return found;
}

// What a picture may be, from its header. A JPEG is shrunk while it is decoded, so a phone's
// largest photo is taken; any other picture is decoded whole first, and so is a JPEG for a window's
// thumbnail (Decode::whole).
constexpr int kPhotoMaxSide = 24576;
constexpr std::int64_t kPhotoMaxPixels = std::int64_t{16384} * 12288;
const std::string kPhotoLimit = "фотография JPEG годится до 200 миллионов точек";
// The coefficients of a JPEG of several scans (a progressive one) are all kept while it decodes, at
// any scale.
constexpr std::int64_t kSeveralScansCoefficientBytes = 256 << 20;
enum class Decode { shrunk, whole };

struct Header {
    int width = 0, height = 0, channels = 0;
    std::string_view jpeg; // the JPEG's bytes from its start marker; empty for another picture
};

std::string tooLarge(int w, int h, const std::string& limit) {
    return "картинка слишком велика (" + std::to_string(w) + " × " + std::to_string(h) + " точек; " + limit +
           "). Уменьшите её на телефоне или на компьютере (например, сохраните снимок в меньшем размере) и "
           "выберите снова";
}

// "до N миллионов точек": the genitive after «до» (до 21 миллиона, до 40 миллионов).
std::string millions(std::int64_t points) {
    const std::int64_t n = points / 1'000'000;
    return std::to_string(n) + (n % 10 == 1 && n % 100 != 11 ? " миллиона" : " миллионов") + " точек";
}

// The size from the header, and an error when the file is no picture read here or is larger than
// can be made into a game picture within the memory a grown-up's computer can spare.
std::string checkHeader(std::string_view bytes, Decode decode, Header& header) {
    int& w = header.width;
    int& h = header.height;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "файл слишком велик";
    const auto points = [&] { return static_cast<std::int64_t>(w) * h; };
    if (header.jpeg = jpegFrom(bytes); !header.jpeg.empty()) {
        header.channels = 3;
        const auto sizeError = [&]() -> std::string {
            if (decode == Decode::whole) {
                if (w > kPictureMaxSide || h > kPictureMaxSide || points() > kPictureMaxPixels)
                    return tooLarge(w, h, "годится до " + millions(kPictureMaxPixels));
            } else if (w > kPhotoMaxSide || h > kPhotoMaxSide || points() > kPhotoMaxPixels) {
                return tooLarge(w, h, kPhotoLimit);
            }
            return {};
        };
        // The frame header as the game reads it, then as the decoder does.
        if (jpegFrameSize(header.jpeg, w, h))
            if (std::string e = sizeError(); !e.empty()) return e;
        jpeg::Header read;
        if (!jpeg::readHeader(header.jpeg, read)) return kDamaged;
        w = read.width, h = read.height;
        if (std::string e = sizeError(); !e.empty()) return e;
        if (read.severalScans && read.coefficientBytes > kSeveralScansCoefficientBytes) {
            // The points such a JPEG may have: its coefficients cost the same per point.
            const auto most = static_cast<std::int64_t>(static_cast<double>(kSeveralScansCoefficientBytes) /
                                                        static_cast<double>(read.coefficientBytes) *
                                                        static_cast<double>(points()));
            return tooLarge(w, h,
                            "такая фотография JPEG (записанная с постепенной прорисовкой) годится до " +
                                millions(most));
        }
        return {};
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &header.channels)) {
        // The decoder refuses a PNG of more than a gigabyte from its header as unknown; its size is
        // said all the same.
        if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR")
            return kNotAPicture;
        w = static_cast<int>(std::min<std::uint32_t>(bytesAt(bytes, 16, 4, true), 1u << 30));
        h = static_cast<int>(std::min<std::uint32_t>(bytesAt(bytes, 20, 4, true), 1u << 30));
        if (w <= kPictureMaxSide && h <= kPictureMaxSide && points() <= kPictureMaxPixels)
            return kNotAPicture;
    }
    if (w <= 0 || h <= 0) return kDamaged;
    if (w > kPictureMaxSide || h > kPictureMaxSide || points() > kPictureMaxPixels)
        return tooLarge(
            w, h, "картинка PNG, BMP или GIF годится до " + millions(kPictureMaxPixels) + "; " + kPhotoLimit);
    return {};
}

// A JPEG cut short still decodes (the decoder fills the rest grey): its end marker must follow the
// pixels. Inside the coded pixels a 0xFF byte is always followed by 0 or a restart marker.
bool jpegCutShort(std::string_view b) {
    std::size_t at = 2; // after the start marker
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return true;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA) return b.find("\xFF\xD9", at) == std::string_view::npos;
        at += 2 + bytesAt(b, at + 2, 2, true);
    }
    return true;
}

} // namespace

int exifOrientation(std::string_view b) {
    int orientation = 1;
    eachJpegSegment(b, [&](unsigned char marker, std::string_view body) {
        if (marker != 0xE1 || body.size() <= 6 || body.substr(0, 6) != std::string_view("Exif\0\0", 6))
            return false;
        orientation = orientationInTiff(body.substr(6));
        return true;
    });
    return orientation;
}

MadePicture makeGamePicture(std::string_view bytes) {
    MadePicture made;
    Header header;
    if (std::string e = checkHeader(bytes, Decode::shrunk, header); !e.empty()) {
        made.error = std::move(e);
        return made;
    }
    const int w = header.width, h = header.height;
    const std::string_view jpegBytes = header.jpeg;

    // The upright size, fitted into the square; resized first (the photo is large, the picture
    // small), turned upright afterwards.
    const int orientation = jpegBytes.empty() ? 1 : exifOrientation(jpegBytes);
    const bool across = orientation >= 5;
    const int uw = across ? h : w, uh = across ? w : h;
    const double scale =
        std::min(static_cast<double>(kPictureSide) / uw, static_cast<double>(kPictureSide) / uh);
    const int fw = std::clamp(static_cast<int>(std::lround(uw * scale)), 1, kPictureSide);
    const int fh = std::clamp(static_cast<int>(std::lround(uh * scale)), 1, kPictureSide);
    const int rw = across ? fh : fw, rh = across ? fw : fh;

    // Grey is made colour; a picture with transparency keeps it until it is laid on the background.
    // A JPEG is decoded at the smallest of 1/8, 1/4, 1/2 and whole that is still no smaller than the
    // picture, then resized like any other.
    const bool alpha = header.channels == 2 || header.channels == 4;
    const int n = alpha ? 4 : 3;
    const std::uint8_t* source = nullptr;
    int sw = w, sh = h;
    jpeg::Decoded decoded;
    StbPixels stbSource;
    if (!jpegBytes.empty()) {
        int denominator = 8;
        while (denominator > 1 &&
               ((w + denominator - 1) / denominator < rw || (h + denominator - 1) / denominator < rh))
            denominator /= 2;
        if (jpegCutShort(jpegBytes)) {
            made.error = kDamaged;
            return made;
        }
        if (const jpeg::Outcome outcome = jpeg::decode(jpegBytes, denominator, decoded);
            outcome != jpeg::Outcome::decoded) {
            made.error = outcome == jpeg::Outcome::outOfMemory ? kNoMemory : kDamaged;
            return made;
        }
        source = decoded.rgb.data(), sw = decoded.width, sh = decoded.height;
    } else {
        int dw = 0, dh = 0, dc = 0;
        stbSource.reset(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &dw, &dh, &dc, n));
        if (!stbSource || dw != w || dh != h) {
            made.error = kDamaged;
            return made;
        }
        source = stbSource.get();
    }

    std::vector<std::uint8_t> small(static_cast<std::size_t>(rw) * rh * n);
    if (!stbir_resize_uint8_srgb(source, sw, sh, 0, small.data(), rw, rh, 0, n,
                                 alpha ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0)) {
        made.error = kNoMemory;
        return made;
    }

    Pixels& out = made.preview;
    out.width = out.height = kPictureSide;
    out.rgba.resize(static_cast<std::size_t>(kPictureSide) * kPictureSide * 4);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        std::copy(kPictureBackground, kPictureBackground + 3,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(i));
        out.rgba[i + 3] = 255;
    }
    const int left = (kPictureSide - fw) / 2, top = (kPictureSide - fh) / 2;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            int sx = 0, sy = 0;
            storedPlace(orientation, x, y, rw, rh, sx, sy);
            const std::uint8_t* p = small.data() + (static_cast<std::size_t>(sy) * rw + sx) * n;
            std::uint8_t* q =
                out.rgba.data() + (static_cast<std::size_t>(top + y) * kPictureSide + left + x) * 4;
            const int a = alpha ? p[3] : 255;
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>((p[c] * a + kPictureBackground[c] * (255 - a) + 127) / 255);
        }
    made.bmp = encodeBmp555(out);
    return made;
}

std::string encodeBmp555(const Pixels& pixels) {
    const int w = pixels.width, h = pixels.height;
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(w * 2 + 3) & ~3u; // rows padded to four bytes
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::string out;
    out.reserve(54 + pixelBytes);
    const auto put = [&out](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    out += "BM";
    put(54 + pixelBytes, 4); // file size
    put(0, 4);               // reserved
    put(54, 4);              // where the pixels begin
    put(40, 4);              // BITMAPINFOHEADER
    put(static_cast<std::uint32_t>(w), 4);
    put(static_cast<std::uint32_t>(h), 4); // positive: bottom-up
    put(1, 2);                             // planes
    put(16, 2);                            // bits per pixel
    put(0, 4);                             // BI_RGB: 5-5-5
    put(pixelBytes, 4);
    put(2835, 4); // 72 dpi
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = h - 1; y >= 0; --y) {
        const std::uint8_t* line = pixels.rgba.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = line + 4 * x;
            put(static_cast<std::uint32_t>(((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3)), 2);
        }
        for (int pad = w * 2; pad < static_cast<int>(rowBytes); ++pad) out += '\0';
    }
    return out;
}

Pixels decodePicture(std::string_view bytes, std::string* error) {
    Header header;
    if (std::string e = checkHeader(bytes, Decode::whole, header); !e.empty()) {
        if (error) *error = std::move(e);
        return {};
    }
    const int w = header.width, h = header.height;
    Pixels out;
    if (!header.jpeg.empty()) {
        jpeg::Decoded decoded;
        const jpeg::Outcome outcome =
            jpegCutShort(header.jpeg) ? jpeg::Outcome::damaged : jpeg::decode(header.jpeg, 1, decoded);
        if (outcome != jpeg::Outcome::decoded) {
            if (error) *error = outcome == jpeg::Outcome::outOfMemory ? kNoMemory : kDamaged;
            return {};
        }
        out.width = w, out.height = h;
        out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0, j = 0; i < decoded.rgb.size(); i += 3, j += 4) {
            std::copy_n(decoded.rgb.begin() + static_cast<std::ptrdiff_t>(i), 3,
                        out.rgba.begin() + static_cast<std::ptrdiff_t>(j));
            out.rgba[j + 3] = 255;
        }
        return out;
    }
    int dw = 0, dh = 0, dc = 0;
    const StbPixels rgba(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &dw, &dh, &dc, 4));
    if (!rgba || dw != w || dh != h) {
        if (error) *error = kDamaged;
        return {};
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(rgba.get(), rgba.get() + static_cast<std::size_t>(w) * h * 4);
    return out;
}

bool pictureHeadersRead(std::string_view fileName, std::string_view bytes) {
    if (fileName.ends_with(".bmp")) return checkBitmap(bytes).empty();
    Header header;
    return checkHeader(bytes, Decode::whole, header).empty();
}

} // namespace vext
