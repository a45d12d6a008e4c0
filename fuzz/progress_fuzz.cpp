// The progress file on any bytes, read alone and then by the game as the first player's file:
// - the reader gives a reason exactly when a number is missing, as text fit for a box;
// - what is written reads back the same, for the values read and for any score and exposure;
// - the game holds an exposure of 1..65535 s whatever the file says, takes a clean file's values as
//   they are, and saves on leaving what it holds; a file it could not read is kept beside, byte for
//   byte, before that save.
#include "files.h"
#include "fuzz_check.h"
#include "game.h"
#include "progress.h"
#include "recording_view.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint16_t kDefaultExposure = 6; // the first player's, for a new file or a 0
const std::string kProgressFile = "Ki.txt";

// A game folder in memory that never fails.
class MemoryFiles final : public vext::Files {
  public:
    vext::FileRead read(const std::string& name, std::size_t limit) override {
        const auto it = files.find(name);
        if (it == files.end()) return {{}, std::make_error_code(std::errc::no_such_file_or_directory)};
        return {it->second.substr(0, limit), {}, it->second.size() > limit};
    }
    vext::FileRead readEnd(const std::string& name, std::size_t limit) override {
        const auto it = files.find(name);
        if (it == files.end()) return {{}, std::make_error_code(std::errc::no_such_file_or_directory)};
        const std::size_t size = it->second.size();
        return {it->second.substr(size > limit ? size - limit : 0), {}, size > limit};
    }
    std::error_code replace(const std::string& name, std::string_view bytes) override {
        files[name] = std::string(bytes);
        return {};
    }
    std::error_code append(const std::string& name, std::string_view lines,
                           std::string_view header) override {
        std::string& file = files[name];
        if (file.empty()) file = header;
        if (!file.empty() && file.back() != '\n') file += '\n';
        file += lines;
        return {};
    }
    std::error_code copy(const std::string& from, const std::string& to) override {
        if (files.contains(to)) return std::make_error_code(std::errc::file_exists);
        const auto it = files.find(from);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        files[to] = it->second;
        return {};
    }
    bool exists(const std::string& name) override { return files.contains(name); }
    // Folders are not kept: every name lives in one map.
    std::vector<Entry> list(const std::string& folder, std::error_code& error) override {
        error.clear();
        std::vector<Entry> entries;
        const std::string prefix = folder + "/";
        for (const auto& [name, bytes] : files)
            if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos)
                entries.push_back({name.substr(prefix.size()), false});
        return entries;
    }
    std::error_code move(const std::string& from, const std::string& to) override {
        if (files.contains(to)) return std::make_error_code(std::errc::file_exists);
        const auto it = files.find(from);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        files[to] = std::move(it->second);
        files.erase(from);
        return {};
    }
    std::error_code makeFolder(const std::string&) override { return {}; }
    std::error_code remove(const std::string& name) override {
        files.erase(name);
        return {};
    }
    std::error_code checkWritable(const std::string&) override { return {}; }
    std::string path(const std::string& name) const override { return "/game/" + name; }
    std::string folder() const override { return "/game"; }
    bool gameRuns() const override { return false; }

    std::map<std::string, std::string> files;
};

void requireReadsBack(std::int32_t score, std::int32_t exposure) {
    const vext::ProgressRead again = vext::parseProgress(vext::formatProgress(score, exposure));
    VEXT_FUZZ_REQUIRE(again.error.empty());
    VEXT_FUZZ_REQUIRE(again.score == score);
    VEXT_FUZZ_REQUIRE(again.exposure == exposure);
}

void playFirstPlayer(std::string_view bytes, const vext::ProgressRead& read) {
    MemoryFiles files;
    files.files[kProgressFile] = std::string(bytes);
    vext::test::RecordingView view;
    vext::test::FakeClock clock;
    vext::test::ScriptedRandom random;
    vext::test::FakeWallClock wallClock;
    vext::Game game{view, clock, random, files, wallClock};

    game.girlClicked();
    const vext::GameState& s = game.state();
    VEXT_FUZZ_REQUIRE(s.exposure >= 1);
    const bool clean = read.error.empty() && *read.exposure >= 0 && *read.exposure <= 65535;
    VEXT_FUZZ_REQUIRE(view.errors.size() == (clean ? 0u : 1u));
    if (clean) {
        VEXT_FUZZ_REQUIRE(s.score == read.score);
        VEXT_FUZZ_REQUIRE(s.exposure == (*read.exposure == 0 ? kDefaultExposure : *read.exposure));
    }

    game.exitClicked(); // answered «Да»
    VEXT_FUZZ_REQUIRE(view.closed);
    const vext::ProgressRead saved = vext::parseProgress(files.files[kProgressFile]);
    VEXT_FUZZ_REQUIRE(saved.error.empty() && saved.score == s.score && saved.exposure == s.exposure);
    if (!clean) {
        bool kept = false;
        for (const auto& [name, content] : files.files)
            kept = kept || (name != kProgressFile && name.starts_with(kProgressFile) && content == bytes);
        VEXT_FUZZ_REQUIRE(kept);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vext::ProgressRead read = vext::parseProgress(bytes);

    VEXT_FUZZ_REQUIRE(read.error.empty() == (read.score && read.exposure));
    VEXT_FUZZ_REQUIRE(vext::text::isUtf8(read.error)); // it is shown in a box
    if (read.score && read.exposure) requireReadsBack(*read.score, *read.exposure);
    if (size >= 8) {
        std::int32_t score = 0, exposure = 0;
        std::memcpy(&score, data, 4);
        std::memcpy(&exposure, data + 4, 4);
        requireReadsBack(score, exposure);
    }

    // The game reads at most 4 KB of a progress file, as much as libFuzzer's inputs are by default.
    if (size <= 4096) playFirstPlayer(bytes, read);
    return 0;
}
