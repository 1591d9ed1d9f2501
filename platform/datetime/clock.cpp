/*
 * Supplies the local date and time from the system clock, or from an override when one is set.
 * Both override values share one atomic word, so a reader never sees the date of one call with the
 * time of another.
 */
#include "platform/datetime/date.h"
#include "platform/datetime/time_of_day.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace rt {

namespace {

// date << 32 | time while an override is set, -1 otherwise.
std::atomic<std::int64_t> gOverride{-1};

struct Now {
    Long date;
    Long time;
};

Now localNow() {
    if (const std::int64_t o = gOverride.load(std::memory_order_acquire); o >= 0)
        return {static_cast<Long>(o >> 32), static_cast<Long>(o & 0xFFFFFFFF)};
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto cs = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    // A leap second can arrive as 60 and is held at 59.
    return {calendarDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            timeOf(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                   static_cast<int>(cs))};
}

}  // namespace

Long today() { return localNow().date; }
Long clockTime() { return localNow().time; }

void setClockOverride(Long date, Long time) {
    // Going through the unsigned type keeps a negative time from spreading its sign bits over the
    // date half.
    gOverride.store((static_cast<std::int64_t>(date) << 32) | static_cast<std::uint32_t>(time),
                    std::memory_order_release);
}

void clearClockOverride() { gOverride.store(-1, std::memory_order_release); }

}  // namespace rt
