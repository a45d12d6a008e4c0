#include "progress.h"

#include <charconv>

namespace vext {

namespace {

// Reads numbers the way the game always has: blanks, tabs and line ends before a number are
// skipped, the number runs up to the next such character, and the rest of its line is skipped.
class NumberReader {
  public:
    explicit NumberReader(const QByteArray& bytes) : bytes_(bytes) {}

    // The next number; 0 at the end of the file; nullopt with error set when the run is no number.
    std::optional<std::int32_t> next(QString* error) {
        while (pos_ < bytes_.size() && isBlank(bytes_[pos_])) ++pos_;
        const qsizetype start = pos_;
        while (pos_ < bytes_.size() && !isBlank(bytes_[pos_])) ++pos_;
        const QByteArray run = bytes_.mid(start, pos_ - start);
        skipLine();
        if (run.isEmpty()) return 0;

        const char* first = run.constData();
        const char* last = first + run.size();
        if (*first == '+' && run.size() > 1 && run[1] != '-') ++first;
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) {
            *error = QStringLiteral("число «%1» слишком велико").arg(QString::fromUtf8(run.left(24)));
            return std::nullopt;
        }
        if (ec != std::errc() || end != last) {
            *error = QStringLiteral("«%1» — не целое число").arg(QString::fromUtf8(run.left(24)));
            return std::nullopt;
        }
        return value;
    }

  private:
    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
    void skipLine() {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
        if (pos_ < bytes_.size()) ++pos_;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

} // namespace

ProgressRead parseProgress(const QByteArray& bytes) {
    ProgressRead result;
    NumberReader reader(bytes);
    result.score = reader.next(&result.error);
    if (result.score) result.exposure = reader.next(&result.error);
    return result;
}

QByteArray formatProgress(std::int32_t score, std::int32_t exposure) {
    return QByteArray::number(score) + "\r\n" + QByteArray::number(exposure) + "\r\n";
}

} // namespace vext
