// Today's local date and the time to the next local midnight, the one place
// where the program reads the clock.
//
// The standard library's time-zone database is not available with every
// compiler we build with, so the local calendar date comes from the platform's
// clock (platform/clock), which reads the zone's rules afresh each time: a
// reader that runs across a change of zone then sees the new one.
#include <chrono>
#include <optional>
#include <utility>

#include "calendar/hebrew_calendar.h"
#include "calendar/local_date_source.h"
#include "platform/clock/local_clock.h"

namespace kelvo {
namespace {

// The seam through which tests replace the clock (local_date_source.h); a null
// source reads the real clock.
struct ClockSeam {
    LocalDateSource date = nullptr;
    LocalClockSource clock = nullptr;
    MomentSource moment = nullptr;
};
ClockSeam g_clockSeam;

constexpr int32_t kDayMs = 24 * 60 * 60 * 1000;
constexpr int32_t kLongestDayMs = kDayMs + 60 * 60 * 1000;

LocalClockTime ReadSystemClock() {
    const std::optional<LocalCivilTime> local = ReadLocalCivilTime();
    if (!local) return {{1, 1, 1970}, kDayMs};
    LocalClockTime time{{local->month, local->day, local->year}, kDayMs};
    if (!local->msToMidnight) return time;
    // [1, kLongestDayMs]: a zone whose rules skip midnight still gets a reading.
    const int64_t ms = *local->msToMidnight;
    time.msToMidnight =
        static_cast<int32_t>(ms < 1 ? 1 : (ms > kLongestDayMs ? kLongestDayMs : ms));
    return time;
}

}  // namespace

LocalDateSource SetLocalDateSource(LocalDateSource source) {
    return std::exchange(g_clockSeam.date, source);
}

LocalClockSource SetLocalClockSource(LocalClockSource source) {
    return std::exchange(g_clockSeam.clock, source);
}

MomentSource SetMomentSource(MomentSource source) {
    return std::exchange(g_clockSeam.moment, source);
}

int64_t CurrentMoment() {
    if (g_clockSeam.moment != nullptr) return g_clockSeam.moment();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalClockTime ReadLocalClock() {
    LocalClockTime time = g_clockSeam.clock ? g_clockSeam.clock() : ReadSystemClock();
    if (g_clockSeam.date != nullptr) time.date = g_clockSeam.date();
    return time;
}

DateTriple LocalDate() {
    if (g_clockSeam.date != nullptr) return g_clockSeam.date();
    return ReadLocalClock().date;
}

}  // namespace kelvo
