// Today's local date and the time to the next local midnight, the one place
// where the program reads the clock.
//
// The standard library's time-zone database is not available with every
// compiler we build with, so the local calendar date comes from the platform's
// clock (platform/clock), which reads the zone's rules afresh each time: a
// reader that runs across a change of zone then sees the new one.
#include <chrono>
#include <optional>

#include "calendar/hebrew_calendar.h"
#include "calendar/local_date_source.h"
#include "platform/clock/local_clock.h"

namespace kelvo {
namespace {

LocalDateSource g_localDateSource = nullptr;
LocalClockSource g_localClockSource = nullptr;
MomentSource g_momentSource = nullptr;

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
