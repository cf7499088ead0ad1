// Local days from zone offsets. The conversion from a local time to a moment
// looks at the offsets a little before and a little after every moment that
// could show that local time, which finds the one change of offset that can lie
// there (zones change their offset at most a few times a year).
#include "calendar/utc_offsets.h"

namespace kelvo {
namespace {

// Wider than any real offset, so that these two readings lie before and after
// every moment that can show a given local time.
constexpr int64_t kOffsetReach = 15 * 3600;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

AbsoluteDay LocalDayOf(UnixSeconds moment, const UtcOffsets& zone) {
    const int64_t local = moment + zone.OffsetAt(moment);
    return static_cast<AbsoluteDay>(FloorDiv(local, kSecondsPerDay) + kUnixEpochDay);
}

UnixSeconds MomentOfLocalTime(int64_t localSeconds, const UtcOffsets& zone) {
    const int32_t before = zone.OffsetAt(localSeconds - kOffsetReach);
    const int32_t after = zone.OffsetAt(localSeconds + kOffsetReach);
    const UnixSeconds early = localSeconds - before;
    const UnixSeconds late = localSeconds - after;
    const bool earlyHolds = zone.OffsetAt(early) == before;
    const bool lateHolds = zone.OffsetAt(late) == after;
    if (earlyHolds && lateHolds) return early < late ? early : late;
    if (lateHolds) return late;
    // Skipped by the clocks (or the earlier offset holds): read with the offset
    // from before the change.
    return early;
}

UnixSeconds StartOfLocalDay(AbsoluteDay day, const UtcOffsets& zone) {
    return MomentOfLocalTime((static_cast<int64_t>(day) - kUnixEpochDay) * kSecondsPerDay, zone);
}

}  // namespace kelvo
