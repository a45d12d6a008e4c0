/*
 * Gives a test a directory of its own under the system's temporary path, with helpers that write
 * and read whole files in binary mode. The directory exists from the constructor to the destructor
 * of TempFolder, so paths taken from it lose their files once the object goes out of scope.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards. Toolkit-free.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace vext::test {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The counter keeps names apart when two folders are made in one clock tick: the same
        // stamp ends in -0, then -1.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("vext-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights come back first, since a test may have taken them from the folder, which
        // would stop remove_all.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline bool writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vext::test
