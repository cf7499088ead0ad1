// The system clock read as the local civil date, with the time left until the
// next local midnight, by the rules of the user's time zone: the C library's
// zone (TZ, /etc/localtime) on Linux, the Windows time-zone settings on Windows.
// The zone is looked up again on every call, so that a change of zone shows at
// the next reading.
#pragma once

#include <cstdint>
#include <optional>

namespace kelvo {

struct LocalCivilTime {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
    // Milliseconds to the next local midnight as the zone places it, unknown
    // when the zone's rules cannot place it; may be below 1 or above a day
    // where a zone's rules skip or repeat midnight.
    std::optional<int64_t> msToMidnight;
};

// The local date and time to midnight, or nothing when the system cannot
// convert the clock.
std::optional<LocalCivilTime> ReadLocalCivilTime();

// The user's zone's offset from UTC in seconds at a moment (seconds since
// 1970-01-01 00:00 UTC), by the zone's rules as the system reads them now, or
// nothing when it cannot convert the moment.
std::optional<int32_t> LocalUtcOffsetAt(int64_t moment);

}  // namespace kelvo
