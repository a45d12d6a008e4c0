#pragma once
// A player's progress file: the score on line 1, the exposure time on line 2, each ended by CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vext {

struct ProgressRead {
    std::optional<std::int32_t> score;    // set when the first number was read
    std::optional<std::int32_t> exposure; // set when the second number was read
    std::string error;                    // why reading stopped early (Russian); empty when both were read
};

ProgressRead parseProgress(std::string_view bytes);
std::string formatProgress(std::int32_t score, std::int32_t exposure);

} // namespace vext
