#pragma once
// A game folder that hands every call to another one (the disk): a test overrides only the calls it
// spoils (a full disk, a folder that takes no new file), and the rest stay real.
#include "files.h"

namespace vext::test {

class ForwardingFiles : public Files {
  public:
    explicit ForwardingFiles(Files& disk) : disk_(disk) {}

    FileRead read(const std::string& n, std::size_t limit) override { return disk_.read(n, limit); }
    FileRead readEnd(const std::string& n, std::size_t limit) override { return disk_.readEnd(n, limit); }
    std::error_code replace(const std::string& n, std::string_view bytes) override {
        return disk_.replace(n, bytes);
    }
    std::error_code append(const std::string& n, std::string_view lines, std::string_view header) override {
        return disk_.append(n, lines, header);
    }
    std::error_code copy(const std::string& from, const std::string& to) override {
        return disk_.copy(from, to);
    }
    bool exists(const std::string& n) override { return disk_.exists(n); }
    std::vector<Entry> list(const std::string& f, std::error_code& e) override { return disk_.list(f, e); }
    std::error_code move(const std::string& from, const std::string& to) override {
        return disk_.move(from, to);
    }
    std::error_code makeFolder(const std::string& n) override { return disk_.makeFolder(n); }
    std::error_code remove(const std::string& n) override { return disk_.remove(n); }
    std::error_code checkWritable(const std::string& f) override { return disk_.checkWritable(f); }
    std::string path(const std::string& n) const override { return disk_.path(n); }
    std::string folder() const override { return disk_.folder(); }
    bool insideArchive() const override { return disk_.insideArchive(); }
    bool gameRuns() const override { return disk_.gameRuns(); }

  protected:
    Files& disk_;
};

} // namespace vext::test
