#pragma once
// The game's WAV files, read into memory ahead of their first play and played without waiting.
// A missing file or sound device is silent: the game goes on without a word about it.
#include <map>
#include <string>

namespace vext::win32 {

class Sounds {
  public:
    ~Sounds();
    void preload(const std::string& path);
    void play(const std::string& path);

  private:
    const std::string* load(const std::string& path);
    std::map<std::string, std::string> loaded_; // path (UTF-8) → the whole file
};

} // namespace vext::win32
