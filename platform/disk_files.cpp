#include "disk_files.h"

#include "folder_lock.h"

#include <cstdint>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vext {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// The common system errors as portable conditions, so that the player's box can say them in Russian.
std::error_code lastError() {
    const DWORD e = GetLastError();
    switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::is_a_directory);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(std::errc::filename_too_long);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    default:
        return {static_cast<int>(e), std::system_category()};
    }
}

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};
#else
std::error_code lastError() {
    return {errno, std::generic_category()};
}

struct Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) ::close(fd);
    }
};
#endif

} // namespace

DiskFiles::DiskFiles(fs::path folder) : folder_(std::move(folder)) {}

fs::path DiskFiles::gameFolder() {
    std::error_code ignored;
#ifdef _WIN32
    // The installer and the zip put the game's files beside the program: a shortcut without a
    // working folder, a command prompt elsewhere or Explorer's zip window start it anywhere.
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n == 0) return fs::current_path(ignored);
        if (n < exe.size()) {
            exe.resize(n);
            return fs::path(exe).parent_path();
        }
        exe.resize(exe.size() * 2);
    }
#else
    // The launcher (and ./play) start the game in its folder; the program itself lies elsewhere.
    return fs::current_path(ignored);
#endif
}

fs::path DiskFiles::fromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string DiskFiles::toUtf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

fs::path DiskFiles::full(const std::string& name) const {
    return folder_ / fromUtf8(name);
}

std::string DiskFiles::path(const std::string& name) const {
    // Names inside the folder are written with «/» ("voices/лев.wav"); a path a message shows
    // takes the system's own separator throughout (on Windows «\\», never the two mixed).
    return toUtf8(full(name).make_preferred());
}

bool DiskFiles::exists(const std::string& name) {
    std::error_code ignored;
    return fs::exists(full(name), ignored);
}

std::string DiskFiles::folder() const {
    fs::path shown = folder_.empty() ? fs::path(".") : folder_;
    return toUtf8(shown.make_preferred());
}

bool DiskFiles::gameRuns() const {
    // Held a moment only: a game started just then still finds the folder free.
    return !FolderLock(folder_).held();
}

bool DiskFiles::insideArchive() const {
#ifdef _WIN32
    // Explorer runs a program opened in a zip's window from a fresh folder under %TEMP% (and other
    // archivers do the same).
    std::wstring temp(MAX_PATH + 1, L'\0');
    const DWORD n = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    if (n == 0 || n >= temp.size()) return false;
    temp.resize(n);
    // %TEMP% often holds a short 8.3 name (C:\Users\IVANOV~1\…); the program's path never does.
    if (const DWORD full = GetLongPathNameW(temp.c_str(), nullptr, 0); full > 0) {
        std::wstring longer(full, L'\0');
        const DWORD got = GetLongPathNameW(temp.c_str(), longer.data(), full);
        if (got > 0 && got < full) {
            longer.resize(got);
            temp = longer;
        }
    }
    std::error_code ignored;
    const fs::path tempFolder = fs::weakly_canonical(fs::path(temp), ignored);
    const fs::path here = fs::weakly_canonical(folder_, ignored);
    std::wstring a = tempFolder.wstring(), b = here.wstring();
    while (!a.empty() && (a.back() == L'\\' || a.back() == L'/')) a.pop_back();
    if (a.empty() || b.size() <= a.size() || (b[a.size()] != L'\\' && b[a.size()] != L'/')) return false;
    b.resize(a.size());
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
#else
    return false;
#endif
}

std::error_code DiskFiles::copy(const std::string& from, const std::string& to) {
    const fs::path source = full(from);
    std::error_code e;
    // The library says a folder cannot be copied as "invalid argument": the box says what it is.
    if (fs::is_directory(source, e)) return std::make_error_code(std::errc::is_a_directory);
#ifdef _WIN32
    // The system's own errors, so that the box can say them in Russian.
    if (!CopyFileW(source.c_str(), full(to).c_str(), TRUE)) return lastError();
    return {};
#else
    e.clear();
    fs::copy_file(source, full(to), fs::copy_options::none, e);
    return e;
#endif
}

std::error_code DiskFiles::checkWritable(const std::string& folder) {
    const fs::path scratch = full(folder) / ".PVext-write-check.tmp";
    for (int attempt = 0;; ++attempt) {
#ifdef _WIN32
        // Removed by the system when closed, even if the game were stopped in between.
        Handle file;
        file.h = CreateFileW(scratch.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file.h != INVALID_HANDLE_VALUE) return {};
        const std::error_code e = lastError();
        if (e != std::errc::file_exists || attempt > 0 || !DeleteFileW(scratch.c_str())) return e;
#else
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return ::unlink(scratch.c_str()) == 0 ? std::error_code{} : lastError();
        }
        const std::error_code e = lastError();
        // One left by a game that was stopped between making and removing it.
        if (e != std::errc::file_exists || attempt > 0 || ::unlink(scratch.c_str()) != 0) return e;
#endif
    }
}

FileRead DiskFiles::read(const std::string& name, std::size_t limit) {
    return readPart(name, limit, false);
}

FileRead DiskFiles::readEnd(const std::string& name, std::size_t limit) {
    return readPart(name, limit, true);
}

// Only a plain file is read: a pipe would block the game until something writes into it, and a
// device (/dev/zero) never ends.
FileRead DiskFiles::readPart(const std::string& name, std::size_t limit, bool fromEnd) {
    FileRead r;
    const fs::path p = full(name);
    Handle file;
    std::string buffer(64 * 1024, '\0');
    std::uint64_t skip = 0; // bytes left out at the start when only the end is read
#ifdef _WIN32
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        r.error = std::make_error_code(std::errc::is_a_directory);
        return r;
    }
    file.h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) {
        r.error = lastError();
        return r;
    }
    if (GetFileType(file.h) != FILE_TYPE_DISK) {
        r.error = std::make_error_code(std::errc::invalid_seek);
        return r;
    }
    LARGE_INTEGER size{};
    if (fromEnd && GetFileSizeEx(file.h, &size) && static_cast<std::uint64_t>(size.QuadPart) > limit) {
        skip = static_cast<std::uint64_t>(size.QuadPart) - limit;
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(skip);
        if (!SetFilePointerEx(file.h, at, nullptr, FILE_BEGIN)) {
            r.error = lastError();
            return r;
        }
    }
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.h, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            r.error = lastError();
            return r;
        }
        if (got == 0) break;
#else
    file.fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a pipe's open would wait for a writer
    if (file.fd < 0) {
        r.error = lastError();
        return r;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        r.error = lastError();
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.error = std::make_error_code(std::errc::is_a_directory);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = std::make_error_code(std::errc::invalid_seek);
        return r;
    }
    if (fromEnd && static_cast<std::uint64_t>(st.st_size) > limit) {
        skip = static_cast<std::uint64_t>(st.st_size) - limit;
        if (::lseek(file.fd, static_cast<off_t>(skip), SEEK_SET) < 0) {
            r.error = lastError();
            return r;
        }
    }
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            r.error = lastError();
            return r;
        }
        if (got == 0) break;
#endif
        // Never more than the limit is kept, however long (or growing) the file is.
        const std::size_t room = limit - r.bytes.size();
        r.bytes.append(buffer.data(), std::min<std::size_t>(room, static_cast<std::size_t>(got)));
        if (static_cast<std::size_t>(got) > room) {
            r.truncated = true;
            break;
        }
    }
    if (skip > 0) r.truncated = true;
    return r;
}

std::error_code DiskFiles::replace(const std::string& name, std::string_view bytes) {
    const fs::path target = full(name);
    fs::path temp = target;
    temp += ".new";
    std::error_code result;
#ifdef _WIN32
    {
        Handle file;
        file.h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (file.h == INVALID_HANDLE_VALUE) return lastError();
        DWORD written = 0;
        if (!WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
            result = lastError();
        else if (written != bytes.size())
            result = std::make_error_code(std::errc::no_space_on_device);
        else if (!FlushFileBuffers(file.h))
            result = lastError();
    }
    if (!result &&
        !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        result = lastError();
        // Windows says only "access denied" for a folder in the file's place.
        std::error_code ec;
        if (fs::is_directory(target, ec)) result = std::make_error_code(std::errc::is_a_directory);
    }
    if (result) DeleteFileW(temp.c_str());
#else
    {
        Handle file;
        file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file.fd < 0) return lastError();
        std::size_t done = 0;
        while (!result && done < bytes.size()) {
            const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                result = lastError();
            else if (n == 0)
                result = std::make_error_code(std::errc::no_space_on_device);
            else
                done += static_cast<std::size_t>(n);
        }
        if (!result && ::fsync(file.fd) != 0) result = lastError();
        if (!result) {
            const int fd = file.fd;
            file.fd = -1;
            if (::close(fd) != 0) result = lastError();
        }
    }
    if (!result && ::rename(temp.c_str(), target.c_str()) != 0) result = lastError();
    if (result) ::unlink(temp.c_str());
#endif
    return result;
}

std::error_code DiskFiles::append(const std::string& name, std::string_view lines, std::string_view header) {
    const fs::path p = full(name);
    Handle file;
    std::string out;
    // The end of the file decides what goes before the lines: the header, a line break, or nothing.
    const auto lead = [&](std::int64_t size, char last) {
        if (size == 0)
            out = header;
        else if (last != '\n')
            out = "\n";
        out += lines;
    };
#ifdef _WIN32
    file.h = CreateFileW(p.c_str(), GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) return lastError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size)) return lastError();
    char last = '\n';
    if (size.QuadPart > 0) {
        LARGE_INTEGER at{};
        at.QuadPart = size.QuadPart - 1;
        DWORD got = 0;
        if (!SetFilePointerEx(file.h, at, nullptr, FILE_BEGIN) || !ReadFile(file.h, &last, 1, &got, nullptr))
            return lastError();
    }
    lead(size.QuadPart, last);
    // A handle with append rights only writes at the end; the pointer is put there all the same.
    if (!SetFilePointerEx(file.h, LARGE_INTEGER{}, nullptr, FILE_END)) return lastError();
    DWORD written = 0;
    if (!WriteFile(file.h, out.data(), static_cast<DWORD>(out.size()), &written, nullptr)) return lastError();
    if (written != out.size()) return std::make_error_code(std::errc::no_space_on_device);
    return {};
#else
    file.fd = ::open(p.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file.fd < 0) return lastError();
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return lastError();
    char last = '\n';
    if (st.st_size > 0) {
        ssize_t got = 0;
        do got = ::pread(file.fd, &last, 1, st.st_size - 1);
        while (got < 0 && errno == EINTR);
        if (got < 0) return lastError();
    }
    lead(st.st_size, last);
    std::size_t done = 0;
    while (done < out.size()) { // O_APPEND: every write lands at the end, whatever else wrote there
        const ssize_t n = ::write(file.fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
        done += static_cast<std::size_t>(n);
    }
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) return lastError();
    return {};
#endif
}

std::vector<Files::Entry> DiskFiles::list(const std::string& folder, std::error_code& error) {
    std::vector<Entry> entries;
    error.clear();
    fs::directory_iterator it(full(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        entries.push_back({toUtf8(it->path().filename()), it->is_directory(ignored)});
    }
    if (error) entries.clear();
    return entries;
}

std::error_code DiskFiles::move(const std::string& from, const std::string& to) {
    const fs::path source = full(from);
    const fs::path target = full(to);
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING an existing target is an error, never overwritten.
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS)
            return std::make_error_code(std::errc::file_exists);
        return lastError();
    }
    return {};
#else
    // A hard link fails when the name is taken, so nothing is ever overwritten, even by a file that
    // appears meanwhile; a file system without links (FAT on a stick) gets a look first.
    if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) != 0) {
            const std::error_code e = lastError();
            ::unlink(target.c_str());
            return e;
        }
        return {};
    }
    if (errno == EEXIST) return std::make_error_code(std::errc::file_exists);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) return std::make_error_code(std::errc::file_exists);
    if (::rename(source.c_str(), target.c_str()) != 0) return lastError();
    return {};
#endif
}

std::error_code DiskFiles::makeFolder(const std::string& name) {
    std::error_code e;
    const fs::path p = full(name);
    if (fs::create_directory(p, e) || e) return e;
    if (!fs::is_directory(p, e)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::error_code DiskFiles::remove(const std::string& name) {
    std::error_code e;
    fs::remove(full(name), e);
    return e;
}

} // namespace vext
