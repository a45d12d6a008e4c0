#pragma once
// One running game per game folder: two games saving into one folder lose points (the one that
// leaves last writes its older score over the other's).
#include <filesystem>
#include <string>

namespace vext {

// Held by the first start in a folder until it ends; the system lets go of it when the program
// ends in any way (a crash too), so that no leftover blocks the next start. The lock lives outside
// the game folder, so that a read-only folder still plays. Where no lock can be had at all (no
// place to keep it), the game plays unguarded rather than not at all.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& gameFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether this start is the folder's one game; false when another game holds the folder.
    bool held() const { return held_; }
    // A name for this folder, the same for every start in it ("PVext-" and 16 hex digits), for
    // whatever a second start uses to reach the running game.
    const std::string& key() const { return key_; }

    static std::string keyOf(const std::filesystem::path& gameFolder);

  private:
    std::string key_;
    bool held_ = true;
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace vext
