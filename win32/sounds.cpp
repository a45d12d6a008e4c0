#include "sounds.h"

#include "text.h"

#include <mmsystem.h>
#include <windows.h>

namespace vext::win32 {

namespace {

// The whole file, or nothing when it cannot be read.
bool readWhole(const std::string& path, std::string* out) {
    HANDLE f = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20);
    if (ok) {
        out->resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(f, out->data(), static_cast<DWORD>(out->size()), &got, nullptr) && got == out->size();
    }
    CloseHandle(f);
    return ok;
}

} // namespace

Sounds::~Sounds() {
    PlaySoundW(nullptr, nullptr, 0); // stop before the memory it plays from goes
}

const std::string* Sounds::load(const std::string& path) {
    if (const auto found = loaded_.find(path); found != loaded_.end()) return &found->second;
    std::string bytes;
    if (!readWhole(path, &bytes)) return nullptr; // tried again next time: the file may yet appear
    return &loaded_.emplace(path, std::move(bytes)).first->second;
}

void Sounds::preload(const std::string& path) {
    load(path);
}

void Sounds::play(const std::string& path) {
    if (const std::string* wav = load(path))
        PlaySoundW(reinterpret_cast<LPCWSTR>(wav->data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

} // namespace vext::win32
