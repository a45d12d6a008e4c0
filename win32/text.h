/*
 * Each converter calls its Win32 function twice: first without a buffer to get the length, then to
 * fill a string of that size.
 */
#pragma once
// UTF-8 (the game's text) to and from UTF-16 (the Win32 API's).
#include <windows.h>

#include <string>
#include <string_view>

namespace vext::win32 {

inline std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The explicit length lets the view lack a terminator and keeps one out of n: two-byte "é"
    // gives 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

inline std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // Here n counts bytes, so L"é" gives 2.
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

} // namespace vext::win32
