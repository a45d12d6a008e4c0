#include "folder_lock.h"

#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vext {

namespace fs = std::filesystem;

std::string FolderLock::keyOf(const fs::path& gameFolder) {
    std::error_code ignored;
    fs::path folder = fs::weakly_canonical(fs::absolute(gameFolder, ignored), ignored);
    if (folder.empty()) folder = gameFolder;
#ifdef _WIN32
    // One folder has many spellings on Windows: letter case does not tell folders apart.
    std::wstring name = folder.wstring();
    while (name.size() > 3 && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
    if (!name.empty()) CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t size = name.size() * sizeof(wchar_t);
#else
    const std::string name = folder.string();
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t size = name.size();
#endif
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: the same on every start and every build
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    char key[32];
    std::snprintf(key, sizeof key, "PVext-%016llx", static_cast<unsigned long long>(hash));
    return key;
}

#ifdef _WIN32

FolderLock::FolderLock(const fs::path& gameFolder) : key_(keyOf(gameFolder)) {
    const std::wstring name = L"Local\\" + std::wstring(key_.begin(), key_.end());
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    held_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

FolderLock::~FolderLock() {
    if (mutex_) CloseHandle(mutex_);
}

#else

FolderLock::FolderLock(const fs::path& gameFolder) : key_(keyOf(gameFolder)) {
    // In the temporary folder, which every session of the user shares; the user's number in the
    // name, so that another user's leftover file is never in the way.
    std::error_code noTemp;
    const fs::path place =
        fs::temp_directory_path(noTemp) / (key_ + "-" + std::to_string(::getuid()) + ".lock");
    if (noTemp) return;
    fd_ = ::open(place.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return; // nowhere to keep a lock: the game plays unguarded
    // flock belongs to the open file: the kernel releases it when the program ends, however it ends.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        held_ = false;
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

#endif

} // namespace vext
