#pragma once
// The game folder on disk as a system can make it look: one that takes no new file (read-only, a
// write-protected stick) or one the system made to run the program from inside an archive.
#include "forwarding_files.h"

namespace vext::test {

class SpoiltFolder final : public ForwardingFiles {
  public:
    using ForwardingFiles::ForwardingFiles;

    std::error_code replace(const std::string& name, std::string_view bytes) override {
        return refuseWrites ? refusal() : disk_.replace(name, bytes);
    }
    std::error_code append(const std::string& name, std::string_view lines,
                           std::string_view header) override {
        return refuseWrites ? refusal() : disk_.append(name, lines, header);
    }
    std::error_code copy(const std::string& from, const std::string& to) override {
        return refuseWrites ? refusal() : disk_.copy(from, to);
    }
    std::error_code move(const std::string& from, const std::string& to) override {
        return refuseWrites ? refusal() : disk_.move(from, to);
    }
    std::error_code makeFolder(const std::string& name) override {
        return refuseWrites ? refusal() : disk_.makeFolder(name);
    }
    std::error_code checkWritable(const std::string& folder) override {
        ++writeChecks;
        return refuseWrites ? refusal() : disk_.checkWritable(folder);
    }
    bool insideArchive() const override { return archive; }

    bool refuseWrites = false;
    bool archive = false;
    int writeChecks = 0;

  private:
    static std::error_code refusal() { return std::make_error_code(std::errc::read_only_file_system); }
};

} // namespace vext::test
