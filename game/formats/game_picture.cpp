#include "game_picture.h"

#include "bitmap_check.h"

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

// The decoder (stb_image 2.27) writes past a table when a Huffman table claims more than 256 codes:
// every table is checked first. A marker FF C4 cannot occur inside coded pixels (an FF there is
// followed by 0 or a restart marker), so each one found is a table segment.
bool jpegTablesSound(std::string_view b) {
    for (std::size_t at = b.find("\xFF\xC4"); at != std::string_view::npos; at = b.find("\xFF\xC4", at + 2)) {
        if (at + 4 > b.size()) return false;
        const std::size_t end = at + 2 + bytesAt(b, at + 2, 2, true);
        std::size_t table = at + 4;
        while (table < end) {
            if (table + 17 > b.size()) return false;
            std::size_t codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) codes += static_cast<unsigned char>(b[table + i]);
            if (codes > 256) return false;
            table += 17 + codes;
        }
    }
    return true;
}

// Whether the decoder takes the bytes for a JPEG: it steps over any 0xFF fill bytes before the
// start marker FF D8, so a file need not begin with it.
bool readAsJpeg(std::string_view b) {
    std::size_t at = 0;
    while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;
    return at > 0 && at < b.size() && static_cast<unsigned char>(b[at]) == 0xD8;
}

// Size and channels from the header; an error when the decoder does not know the file or it is
// larger than a picture of the game ever needs.
std::string checkHeader(std::string_view bytes, int& w, int& h, int& channels) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "файл слишком велик";
    if (readAsJpeg(bytes) && !jpegTablesSound(bytes)) return kDamaged; // before the decoder reads them
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels)) {
        // The decoder refuses a PNG of more than a gigabyte from its header as unknown; its size is
        // said all the same.
        if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR")
            return kNotAPicture;
        w = static_cast<int>(std::min<std::uint32_t>(bytesAt(bytes, 16, 4, true), 1u << 30));
        h = static_cast<int>(std::min<std::uint32_t>(bytesAt(bytes, 20, 4, true), 1u << 30));
        if (w <= kPictureMaxSide && h <= kPictureMaxSide &&
            static_cast<std::int64_t>(w) * h <= kPictureMaxPixels)
            return kNotAPicture;
    }
    if (w <= 0 || h <= 0) return kDamaged;
    if (w > kPictureMaxSide || h > kPictureMaxSide || static_cast<std::int64_t>(w) * h > kPictureMaxPixels)
        return "картинка слишком велика (" + std::to_string(w) + " × " + std::to_string(h) +
               " точек; годится до " + std::to_string(kPictureMaxPixels / 1'000'000) + " миллионов точек)";
    return {};
}

// A JPEG cut short still decodes (the decoder fills the rest grey): its end marker must follow the
// pixels. Inside the coded pixels a 0xFF byte is always followed by 0 or a restart marker.
bool jpegCutShort(std::string_view b) {
    if (!readAsJpeg(b)) return false;
    std::size_t at = b.find('\xD8') + 1; // after the start marker and any fill before it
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
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return 1;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return 1;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1; // the pixels begin: no Exif before them
        const std::size_t length = bytesAt(b, at + 2, 2, true);
        if (length < 2 || at + 2 + length > b.size()) return 1;
        const std::string_view body = b.substr(at + 4, length - 2);
        if (marker == 0xE1 && body.size() > 6 && body.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return orientationInTiff(body.substr(6));
        at += 2 + length;
    }
    return 1;
}

MadePicture makeGamePicture(std::string_view bytes) {
    MadePicture made;
    int w = 0, h = 0, channels = 0;
    if (std::string e = checkHeader(bytes, w, h, channels); !e.empty()) {
        made.error = std::move(e);
        return made;
    }
    // Grey is made colour; a picture with transparency keeps it until it is laid on the background.
    const bool alpha = channels == 2 || channels == 4;
    const int n = alpha ? 4 : 3;
    int dw = 0, dh = 0, dc = 0;
    const StbPixels source(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &dw, &dh, &dc, n));
    if (!source || dw != w || dh != h || jpegCutShort(bytes)) {
        made.error = kDamaged;
        return made;
    }

    // The upright size, fitted into the square; resized first (the photo is large, the picture
    // small), turned upright afterwards.
    const int orientation = exifOrientation(bytes);
    const bool across = orientation >= 5;
    const int uw = across ? h : w, uh = across ? w : h;
    const double scale =
        std::min(static_cast<double>(kPictureSide) / uw, static_cast<double>(kPictureSide) / uh);
    const int fw = std::clamp(static_cast<int>(std::lround(uw * scale)), 1, kPictureSide);
    const int fh = std::clamp(static_cast<int>(std::lround(uh * scale)), 1, kPictureSide);
    const int rw = across ? fh : fw, rh = across ? fw : fh;
    std::vector<std::uint8_t> small(static_cast<std::size_t>(rw) * rh * n);
    if (!stbir_resize_uint8_srgb(source.get(), w, h, 0, small.data(), rw, rh, 0, n,
                                 alpha ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0)) {
        made.error = "не хватает памяти, чтобы уменьшить картинку";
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
    int w = 0, h = 0, channels = 0;
    if (std::string e = checkHeader(bytes, w, h, channels); !e.empty()) {
        if (error) *error = std::move(e);
        return {};
    }
    int dw = 0, dh = 0, dc = 0;
    const StbPixels rgba(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &dw, &dh, &dc, 4));
    if (!rgba || dw != w || dh != h || jpegCutShort(bytes)) {
        if (error) *error = kDamaged;
        return {};
    }
    Pixels out;
    out.width = w;
    out.height = h;
    out.rgba.assign(rgba.get(), rgba.get() + static_cast<std::size_t>(w) * h * 4);
    return out;
}

bool pictureHeadersRead(std::string_view fileName, std::string_view bytes) {
    if (fileName.ends_with(".bmp")) return checkBitmap(bytes).empty();
    int w = 0, h = 0, channels = 0;
    return checkHeader(bytes, w, h, channels).empty();
}

} // namespace vext
