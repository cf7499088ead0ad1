// Replacing the clock behind LocalDate and ReadLocalClock, so that tests can fix
// "today" or move the time of day.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

using LocalDateSource = DateTriple (*)();

// Makes LocalDate return source() instead of reading the clock (nullptr restores
// the clock) and returns the previous source.
LocalDateSource SetLocalDateSource(LocalDateSource source);

// The local date and how long it stays: the milliseconds until the next local
// midnight, [1, 90000000] (a day that gains an hour lasts 25 hours).
struct LocalClockTime {
    DateTriple date;
    int32_t msToMidnight = 0;
};

using LocalClockSource = LocalClockTime (*)();

// Makes ReadLocalClock and LocalDate return source() instead of reading the
// clock (nullptr restores the clock) and returns the previous source. A date
// source set with SetLocalDateSource still decides the date of both.
LocalClockSource SetLocalClockSource(LocalClockSource source);

// The moment now, in seconds since 1970-01-01 00:00 UTC, and the seam that
// replaces it (nullptr restores the system clock; returns the previous source).
using MomentSource = int64_t (*)();
MomentSource SetMomentSource(MomentSource source);
int64_t CurrentMoment();

// The local date and the time left until it changes. The time-zone rules are
// read again on every call, so that a change of zone shows at the next reading.
LocalClockTime ReadLocalClock();

}  // namespace kelvo
