// What the study calendar adds to the calendar dialog: each day cell shows its
// civil day small and a mark (read: a filled square, missed: a hollow one,
// today: a thick frame, so the marks read without colour and in print), a
// keyboard focus on the shown day, and a line at the foot that names the day
// under the pointer or the focus by its lesson's title and civil date.
//
// Everything is drawn on the state's canvas after the calendar's own drawing of
// the same cell, so a calendar opened without a study (state.study null) draws
// exactly as before. The keyboard focus is the shown date itself: arrows move
// it day by day (crossing into other months and years), and Enter or Space
// pick it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_state.h"

namespace kelvo {

struct CalendarStudy {
    AbsoluteDay today = 0;
    std::function<bool(AbsoluteDay)> isRead;              // null: nothing read
    std::function<std::string(AbsoluteDay)> lessonTitle;  // 8-bit text; null: none
};

enum class DayMark { None, Read, Missed };
DayMark DayMarkOf(const CalendarStudy& study, AbsoluteDay day);

// The small font of the civil days, made on dc for the state's cell height;
// and deleting it again.
void CreateStudyFont(CalendarState& state, Canvas& dc);
void DeleteStudyFont(CalendarState& state, Canvas& dc);

// The marks, the civil day and (on the shown day) the focus of one day cell,
// over what DrawDayCell or the grid drew there.
void DrawStudyDayCell(CalendarState& state, int32_t day, bool inverted);
// The foot line: the hovered day, or the shown one when the pointer is on none.
void DrawCalendarFoot(CalendarState& state);

// "Friday 8 Tevet 5787, 18 December 2026".
std::string DayLongName(AbsoluteDay day);
// "Vayechi 3 - Friday 18 December 2026", or only the civil date without a title.
std::string FootText(const CalendarState& state, AbsoluteDay day);

// The day of the shown month at client point (x, y), or 0; changes nothing.
int32_t DayAtPoint(const CalendarState& state, int32_t x, int32_t y);

// Moves the focus (the shown date) by days, redrawing; false, changing nothing,
// when that would leave the calendar's years.
bool MoveCalendarFocus(CalendarState& state, int32_t days);
// Enter or Space: the shown day becomes the selected one, drawn inverted, and
// is the dialog's result.
AbsoluteDay PickShownDay(CalendarState& state);
// The study calendar's keys: the arrows move the focus a day (Left, Right) or a
// week (Up, Down); with Control they step the month as the plain calendar's
// arrows do; Page Up and Down, Home and End act as there; Enter and Space pick
// the focused day (the dialog then ends with PickShownDay's result).
inline constexpr int kVkSpace = 0x20;
enum class StudyKey { Ignored, Handled, Pick };
StudyKey StudyCalendarKey(CalendarState& state, int virtualKey, bool control);

// The pointer is over `day` (0: over none); redraws the foot when it changed.
void HoverCalendarDay(CalendarState& state, int32_t day);

}  // namespace kelvo
