// Moments, zones and local days: the few conversions between a moment (seconds
// since 1970-01-01 00:00 UTC) and the civil day of a time zone that the day's
// turn needs.
//
// A zone is given as its offsets from UTC, through the small UtcOffsets
// interface, so this code reads no time-zone database itself: the reader answers
// with QTimeZone, the command line with the C library's zone rules, and the
// tests with fixed tables.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

// Seconds since 1970-01-01 00:00 UTC, leap seconds not counted.
using UnixSeconds = int64_t;

inline constexpr int32_t kSecondsPerDay = 86400;
// AbsoluteFromGregorian(1, 1, 1970).
inline constexpr AbsoluteDay kUnixEpochDay = 719163;

// A time zone's offset from UTC at each moment.
class UtcOffsets {
  public:
    virtual ~UtcOffsets() = default;
    // Seconds to add to a UTC moment to get the zone's local time then; within
    // [-86400, 86400] (real zones stay within -12 h .. +14 h).
    virtual int32_t OffsetAt(UnixSeconds moment) const = 0;
};

// A zone that keeps one offset all year.
class FixedUtcOffset final : public UtcOffsets {
  public:
    explicit FixedUtcOffset(int32_t seconds) : seconds_(seconds) {}
    int32_t OffsetAt(UnixSeconds) const override { return seconds_; }

  private:
    int32_t seconds_;
};

// The local civil day of a moment.
AbsoluteDay LocalDayOf(UnixSeconds moment, const UtcOffsets& zone);

// The moment a local wall-clock time (seconds since the local 1970-01-01 00:00)
// occurs. A time that occurs twice, when the clocks go back, is taken at its
// first occurrence; a time that the clocks skip is read with the offset that
// held before the skip, which lands just after it (02:30 on a spring-forward
// night at 02:00 gives 03:30), as mktime does.
UnixSeconds MomentOfLocalTime(int64_t localSeconds, const UtcOffsets& zone);

// The first moment of a local day (its midnight, or the moment the clocks skip
// to when midnight does not occur).
UnixSeconds StartOfLocalDay(AbsoluteDay day, const UtcOffsets& zone);

}  // namespace kelvo
