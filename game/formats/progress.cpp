#include "progress.h"

#include "text.h"

#include <charconv>

namespace vext {

namespace {

// Reads numbers the way the game always has: blanks, tabs and line ends before a number are
// skipped, the number runs up to the next such character, and the rest of its line is skipped.
// Any other control character (a NUL, say) is no blank: it makes the number bad. A Ctrl-Z ends
// the file, as in the word list.
class NumberReader {
  public:
    explicit NumberReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1A'))) {}

    // The next number; 0 at the end of the file; nullopt with error set when the run is no number.
    std::optional<std::int32_t> next(std::string* error) {
        while (pos_ < bytes_.size() && isBlank(bytes_[pos_])) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && !isBlank(bytes_[pos_])) ++pos_;
        const std::string_view run = bytes_.substr(start, pos_ - start);
        skipLine();
        if (run.empty()) return 0;

        const char* first = run.data();
        const char* last = first + run.size();
        if (*first == '+' && run.size() > 1 && run[1] != '-') ++first;
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) {
            *error = "число «" + shown(run) + "» слишком велико";
            return std::nullopt;
        }
        if (ec != std::errc() || end != last) {
            *error = "«" + shown(run) + "» — не целое число";
            return std::nullopt;
        }
        return value;
    }

  private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // The start of a bad run, as readable text for the message.
    static std::string shown(std::string_view run) {
        std::string head(run.substr(0, 24));
        for (char& c : head)
            if (static_cast<unsigned char>(c) < 32) c = '?'; // a control character is shown, not sent
        return text::isUtf8(head) ? head : text::fromCp1251(head);
    }
    void skipLine() {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
        if (pos_ < bytes_.size()) ++pos_;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace

ProgressRead parseProgress(std::string_view bytes) {
    ProgressRead result;
    NumberReader reader(bytes);
    result.score = reader.next(&result.error);
    if (result.score) result.exposure = reader.next(&result.error);
    return result;
}

std::string formatProgress(std::int32_t score, std::int32_t exposure) {
    return std::to_string(score) + "\r\n" + std::to_string(exposure) + "\r\n";
}

} // namespace vext
