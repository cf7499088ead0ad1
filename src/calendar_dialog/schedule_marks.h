// The calendar's mark for days whose lesson differs between the two schedules
// (common and leap year): a small triangle in the top right corner of the day's
// cell, apart from the other marks a cell may carry. The differences of the
// shown month are worked out once per month from the book and kept in the
// calendar's record.
#pragma once

#include <cstdint>

#include "calendar_dialog/calendar_state.h"

namespace kelvo {

// The mark's colour: dark magenta, white on the inverted selected day.
inline constexpr ColorRef kScheduleMarkColor = 0x00800080;

// Bit d set when day d of the shown month is marked; 0 without a book.
uint32_t ScheduleMarksOfShownMonth(CalendarState& state);
// The marks of every day of the shown month.
void DrawScheduleMarks(CalendarState& state);
// The mark of one day, if it has one.
void DrawScheduleMark(CalendarState& state, int32_t day, bool inverted);

}  // namespace kelvo
