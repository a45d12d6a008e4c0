#pragma once
// Chance, handed to the game so that a test can fix the words drawn.
#include <cstdint>
#include <random>

namespace vext {

// Uniform whole numbers 0..n-1.
class Random {
  public:
    virtual ~Random() = default;
    virtual int below(int n) = 0;
};

class SeededRandom final : public Random {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    // Rejection sampling rather than std::uniform_int_distribution, whose output differs between
    // standard libraries: a seed gives the same words everywhere.
    int below(int n) override {
        const auto range = static_cast<std::uint32_t>(n);
        const std::uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % range;
        std::uint32_t x = 0;
        do x = static_cast<std::uint32_t>(engine_());
        while (x >= limit);
        return static_cast<int>(x % range);
    }

  private:
    std::mt19937 engine_;
};

} // namespace vext
