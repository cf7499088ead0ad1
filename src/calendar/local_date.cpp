// Today's local date and the time to the next local midnight, the one place
// where the program reads the clock.
//
// The standard library's time-zone database is not available with every
// compiler we build with, so the local calendar date comes from the C library's
// localtime conversion of the system clock's time. The C library reads the zone
// once unless asked again, so each reading calls tzset first: a reader that runs
// across a change of zone then sees the new one.
#include <chrono>
#include <ctime>

#include "calendar/hebrew_calendar.h"
#include "calendar/local_date_source.h"

namespace kelvo {
namespace {

LocalDateSource g_localDateSource = nullptr;
LocalClockSource g_localClockSource = nullptr;
MomentSource g_momentSource = nullptr;

constexpr int32_t kDayMs = 24 * 60 * 60 * 1000;
constexpr int32_t kLongestDayMs = kDayMs + 60 * 60 * 1000;

LocalClockTime ReadSystemClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    tzset();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {{1, 1, 1970}, kDayMs};
    const LocalClockTime fallback{{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900}, kDayMs};
    // The next midnight as the zone's rules place it (mktime normalises the
    // 32nd of a month and finds whether summer time applies then).
    std::tm next{};
    next.tm_year = local.tm_year;
    next.tm_mon = local.tm_mon;
    next.tm_mday = local.tm_mday + 1;
    next.tm_isdst = -1;
    const std::time_t midnight = mktime(&next);
    if (midnight == static_cast<std::time_t>(-1)) return fallback;
    const auto left = duration_cast<milliseconds>(system_clock::from_time_t(midnight) - now);
    // [1, kLongestDayMs]: a zone whose rules skip midnight still gets a reading.
    const int64_t ms = left.count();
    LocalClockTime time = fallback;
    time.msToMidnight =
        static_cast<int32_t>(ms < 1 ? 1 : (ms > kLongestDayMs ? kLongestDayMs : ms));
    return time;
}

}  // namespace

LocalDateSource SetLocalDateSource(LocalDateSource source) {
    const LocalDateSource previous = g_localDateSource;
    g_localDateSource = source;
    return previous;
}

LocalClockSource SetLocalClockSource(LocalClockSource source) {
    const LocalClockSource previous = g_localClockSource;
    g_localClockSource = source;
    return previous;
}

MomentSource SetMomentSource(MomentSource source) {
    const MomentSource previous = g_momentSource;
    g_momentSource = source;
    return previous;
}

int64_t CurrentMoment() {
    if (g_momentSource != nullptr) return g_momentSource();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalClockTime ReadLocalClock() {
    LocalClockTime time = g_localClockSource ? g_localClockSource() : ReadSystemClock();
    if (g_localDateSource != nullptr) time.date = g_localDateSource();
    return time;
}

DateTriple LocalDate() {
    if (g_localDateSource != nullptr) return g_localDateSource();
    return ReadLocalClock().date;
}

}  // namespace kelvo
