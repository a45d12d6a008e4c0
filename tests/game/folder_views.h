/*
 * Wraps another Files and hands calls on to it, while public switches let a test change how that
 * folder appears. With refuseWrites set, calls that would put something new on the disk return an
 * error before reaching the wrapped object, whereas reads and listings still show its real
 * contents. The switches are consulted on each call, so a test can flip them partway through.
 */
#pragma once
// The game folder on disk as a system can make it look: one that takes no new file (read-only, a
// write-protected stick) or one the system made to run the program from inside an archive.
#include "files.h"

namespace vext::test {

class SpoiltFolder final : public Files {
  public:
    // Only a reference is kept, so the wrapped Files must outlive this object.
    explicit SpoiltFolder(Files& disk) : disk_(disk) {}

    FileRead read(const std::string& name, std::size_t limit) override { return disk_.read(name, limit); }
    FileRead readEnd(const std::string& name, std::size_t limit) override {
        return disk_.readEnd(name, limit);
    }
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
    bool exists(const std::string& name) override { return disk_.exists(name); }
    std::vector<Entry> list(const std::string& f, std::error_code& e) override { return disk_.list(f, e); }
    std::error_code move(const std::string& from, const std::string& to) override {
        return refuseWrites ? refusal() : disk_.move(from, to);
    }
    std::error_code makeFolder(const std::string& name) override {
        return refuseWrites ? refusal() : disk_.makeFolder(name);
    }
    std::error_code remove(const std::string& name) override { return disk_.remove(name); }
    std::error_code checkWritable(const std::string& folder) override {
        // Counted before the refusal is decided, so refused checks count too: one that passes and
        // one that is refused make 2.
        ++writeChecks;
        return refuseWrites ? refusal() : disk_.checkWritable(folder);
    }
    std::string path(const std::string& name) const override { return disk_.path(name); }
    std::string folder() const override { return disk_.folder(); }
    // Answered from the switch alone; the wrapped object is not asked, and refuseWrites has no
    // bearing on it.
    bool insideArchive() const override { return archive; }

    bool refuseWrites = false;
    bool archive = false;
    int writeChecks = 0;

  private:
    // Built from std::errc, so the result compares equal to std::errc::read_only_file_system on
    // any platform.
    static std::error_code refusal() { return std::make_error_code(std::errc::read_only_file_system); }
    Files& disk_;
};

} // namespace vext::test
