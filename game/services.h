#pragma once
// Time and chance, injected so that a test can move the clock and fix the words drawn.
#include <chrono>
#include <cstdint>
#include <random>

namespace vext {

// A monotonic clock in milliseconds: setting the system clock does not move it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// Uniform whole numbers 0..n-1.
class Random {
  public:
    virtual ~Random() = default;
    virtual int below(int n) = 0;
};

class SteadyClock final : public Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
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
