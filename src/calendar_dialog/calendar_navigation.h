// Moving through the calendar dialog's months and years, and picking a day.
//
// The dialog opens on a start day, which becomes the shown and the selected
// date. Keys, the month buttons and the year arrow boxes move the shown date
// (its day is carried from month to month) and redraw at once; a click on a day
// selects it and ends the dialog with its AbsoluteDay. After every step the
// leap flag, first weekday and month length agree with the shown date, and the
// month-button table holds the variant of the shown year.
//
// The shown year stays within kFirstCalendarYear .. kLastCalendarYear: a step
// that would show a year outside them does nothing. Opened on a day outside
// them (the main window can show such days), the calendar moves back into
// them: every key, arrow box or month button lands in the nearest of them.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_state.h"
#include "platform/key_codes.h"

namespace kelvo {

enum class ShownDayChange { Opening, Step };

// Makes day (0 = today) the shown date; when opening, also the selected date.
// Installs the month variant and flags the buttons when the year kind changed.
void SetShownDay(CalendarState& state, AbsoluteDay day, ShownDayChange change);

// After the shown month or year was set directly: carries the 30th into a
// 29-day month, recomputes the shown date and redraws.
void ApplyShownDate(CalendarState& state);

// Page Up/Down step the year, Home and End go to Nisan and the last Adar, the
// arrow keys step the month across the year boundary. Other keys are ignored.
void CalendarKey(CalendarState& state, int virtualKey);

// A press on a month button shows that month; returns the month hit, or 0.
int32_t HitMonthButton(CalendarState& state, int32_t x, int32_t y);
// A press on an arrow box steps the year; returns 1 when a box was hit, else 0.
int32_t HitYearArrow(CalendarState& state, int32_t x, int32_t y);
// A press on a day of the shown month selects it; returns the day, or 0.
int32_t HitDayCell(CalendarState& state, int32_t x, int32_t y);

// A press at client point (x, y): the month buttons, then the arrow boxes, then
// the day cells. Returns the day hit (the dialog then ends with the shown
// AbsoluteDay), or 0.
int32_t CalendarClick(CalendarState& state, int32_t x, int32_t y);

// Enter, Escape or the close box: the dialog ends with nothing chosen.
void DismissCalendar(CalendarState& state);

}  // namespace kelvo
