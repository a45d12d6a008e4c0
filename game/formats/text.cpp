/*
 * Checks, converts and measures UTF-8 text, and prepares small pieces of Russian text for messages
 * and settings. Conversion to Windows-1251 validates its input through isUtf8 and then searches
 * the table backwards, while conversion from it indexes the same table directly. The character
 * functions do not validate; they rely on well-formed input and merely tell first bytes from
 * continuation bytes.
 */
#include "text.h"

#include <cstdint>

namespace vext::text {

namespace {

// Windows-1251, bytes 0x80 to 0xFF (0x98 is unassigned: U+FFFD).
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Writes one code point of at most 0xFFFF, which is enough for the table above, so there is no
// four-byte form. U+0416 takes the two-byte branch: 0xC0 | 0x10 and 0x80 | 0x16 give D0 96.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes after the first in a UTF-8 character have the top bits 10, which no first byte has. That
// lets characters be counted and cut without decoding them.
bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

// Decodes each character in full, because the bit patterns alone would let through overlong forms
// and surrogates. The first byte gives the length, its share of the bits, and min, the smallest
// code point that needs that length. Empty text is well formed.
bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        std::uint32_t c = 0, min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1Fu, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0Fu, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07u, min = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads up to len - 1 bytes past i; a character cut off
        // at the end of the text is refused here.
        if (i + len > bytes.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(n)) return false;
            c = (c << 6) | (n & 0x3Fu);
        }
        // C0 80 decodes to 0, below its min of 0x80, so it is an overlong form. ED A0 80 decodes
        // to 0xD800, a surrogate.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> toCp1251(std::string_view utf8) {
    if (!isUtf8(utf8)) return std::nullopt;
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // These short comparisons suffice only because isUtf8 has already refused stray
        // continuation bytes, bad first bytes and cut-off characters; the reads below depend on it
        // too.
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t c = len == 1 ? b : len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += len;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        int byte = -1;
        // The table position gives the byte: U+0416 stands at index 70, so it becomes 0x80 + 70 =
        // 0xC6. U+FFFD is excluded because in the table it only marks the unassigned byte 0x98,
        // and would otherwise be written as that byte.
        for (int k = 0; k < 128 && byte < 0; ++k)
            if (kCp1251High[k] == c && c != 0xFFFD) byte = 0x80 + k;
        if (byte < 0) return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

std::string fromCp1251(std::string_view bytes) {
    std::string out;
    // Russian letters take two bytes each in UTF-8. The few signs that take three, such as U+2116,
    // may make the string grow beyond this.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? b : kCp1251High[b - 0x80]);
    }
    return out;
}

// Each turn steps over one first byte and then its continuation bytes, so i stops on a character
// boundary. Text shorter than n characters comes back whole.
std::string firstChars(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < utf8.size() && count < n; ++count) {
        ++i;
        while (i < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
    }
    return std::string(utf8.substr(0, i));
}

std::size_t charCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char ch : utf8)
        if (!isContinuation(static_cast<unsigned char>(ch))) ++count;
    return count;
}

// The sign is dropped, and the last two digits are tested before the last one: 111 leaves 11 and
// takes many, though its last digit is 1, while 21 takes one.
std::string_view plural(long long n, std::string_view one, std::string_view few, std::string_view many) {
    const long long tens = (n < 0 ? -n : n) % 100, units = tens % 10;
    if (tens >= 11 && tens <= 14) return many;
    if (units == 1) return one;
    if (units >= 2 && units <= 4) return few;
    return many;
}

std::string counted(long long n, std::string_view one, std::string_view few, std::string_view many) {
    return std::to_string(n) + " " + std::string(plural(n, one, few, many));
}

// The byte order mark is looked for only at the very start, before the blanks are trimmed. The
// result is a view into the caller's bytes, so those must outlive it; text of nothing but blanks
// gives an empty view.
std::string_view settingText(std::string_view s) {
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    constexpr std::string_view kSpaces = " \t\r\n";
    while (!s.empty() && kSpaces.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
    while (!s.empty() && kSpaces.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    return s;
}

} // namespace vext::text
