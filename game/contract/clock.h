#pragma once
// The clocks the game is handed, so that a test can move them (chance.h: the words drawn).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace vext {

// A monotonic clock in milliseconds: setting the system clock does not move it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// A moment as the player's wall clock shows it, with its offset from UTC (Moscow: +180).
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The date and time of day, for the rounds' history: what the player's clock says now.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual LocalTime now() const = 0;
};

class SteadyClock final : public Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// The system's local time. The offset is the local time less UTC, both counted from the epoch by
// the calendar (timegm is not standard, so the days are counted here).
class SystemWallClock final : public WallClock {
  public:
    LocalTime now() const override {
        const std::time_t t = std::time(nullptr);
        const std::tm* tm = std::localtime(&t);
        if (!tm) return {};
        const LocalTime l{tm->tm_year + 1900, tm->tm_mon + 1,          tm->tm_mday, tm->tm_hour,
                          tm->tm_min,         std::min(tm->tm_sec, 59)}; // a leap second is written as :59
        const std::int64_t asUtc =
            daysFromCivil(l.year, l.month, l.day) * 86400 + l.hour * 3600 + l.minute * 60 + tm->tm_sec;
        LocalTime r = l;
        const std::int64_t offset = asUtc - static_cast<std::int64_t>(t);
        r.utcOffsetMinutes = static_cast<int>((offset >= 0 ? offset + 30 : offset - 30) / 60);
        return r;
    }

    // Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
    static std::int64_t daysFromCivil(int y, int m, int d) {
        y -= m <= 2;
        const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
        const std::int64_t yoe = y - era * 400;
        const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }
};

} // namespace vext
