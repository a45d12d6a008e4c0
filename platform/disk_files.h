#pragma once
// The game folder on disk.
#include "files.h"

#include <filesystem>

namespace vext {

class DiskFiles final : public Files {
  public:
    explicit DiskFiles(std::filesystem::path folder);

    FileRead read(const std::string& name, std::size_t limit) override;
    FileRead readEnd(const std::string& name, std::size_t limit) override;
    std::error_code replace(const std::string& name, std::string_view bytes) override;
    std::error_code append(const std::string& name, std::string_view lines, std::string_view header) override;
    std::error_code copy(const std::string& from, const std::string& to) override;
    bool exists(const std::string& name) override;
    std::vector<Entry> list(const std::string& folder, std::error_code& error) override;
    std::error_code move(const std::string& from, const std::string& to) override;
    std::error_code makeFolder(const std::string& name) override;
    std::error_code remove(const std::string& name) override;
    std::error_code checkWritable(const std::string& folder) override;
    std::string path(const std::string& name) const override;
    std::string folder() const override;
    bool insideArchive() const override;
    bool gameRuns() const override;

    // Where the game's files are: on Windows the program's own folder, whatever the working
    // directory; elsewhere the working directory, which the launcher sets.
    static std::filesystem::path gameFolder();

    // A UTF-8 name as a path of this system.
    static std::filesystem::path fromUtf8(const std::string& utf8);
    static std::string toUtf8(const std::filesystem::path& path);

  private:
    FileRead readPart(const std::string& name, std::size_t limit, bool fromEnd);
    std::filesystem::path full(const std::string& name) const;
    std::filesystem::path folder_;
};

} // namespace vext
