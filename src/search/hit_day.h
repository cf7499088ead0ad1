// The day to select for a search hit in a lesson other than the one on screen.
//
// The year follows the current day's place in the schedule year (19 Kislev to
// 18 Kislev): a hit in Tishrei or later seen from before Tishrei goes to the
// next year whose schedule matches the lesson's; a hit earlier in the schedule
// year than the current day goes to the first year from the current one whose
// schedule matches; any other hit stays in the current year. When that year's
// day reads a different lesson (its schedule differs, or the month is too
// short for a day 30, or a 29-day Cheshvan or Kislev reads its 29th as the
// extra slot), the first later year whose day reads the lesson is taken. The
// extra slot 31 is read on the 29th.
#pragma once

#include "calendar/day_state.h"

namespace kelvo {

// Position of a month and day in the schedule year: the 19th of month 9 is 19,
// months 10 .. 13 and 1 .. 8 follow, and the 1st to 18th of month 9 come last
// (391 .. 408).
int32_t CyclePosition(int32_t month, int32_t day);

// The Hebrew year the year rules give for a hit in lesson, seen from the
// current Hebrew date, before any look-ahead for a day that reads it.
int32_t RuleYearOfHit(LessonId lesson, const DateTriple& current);

// The day that reads lesson, chosen as described above, or 0 when no day
// within the calendar's range and a 60-year look-ahead reads it (no schedule
// holds such a lesson).
AbsoluteDay DayOfHit(LessonId lesson, const DateTriple& current);

}  // namespace kelvo
