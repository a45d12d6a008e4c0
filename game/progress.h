#pragma once
// A player's progress file: the score on line 1, the exposure time on line 2, each ended by CR LF.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vext {

struct ProgressRead {
    std::optional<std::int32_t> score;    // set when the first number was read
    std::optional<std::int32_t> exposure; // set when the second number was read
    QString error;                        // why reading stopped early; empty when both were read
};

ProgressRead parseProgress(const QByteArray& bytes);
QByteArray formatProgress(std::int32_t score, std::int32_t exposure);

} // namespace vext
