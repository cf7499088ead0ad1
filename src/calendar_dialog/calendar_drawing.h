// Drawing the calendar dialog: the year row with its arrow boxes, the month
// buttons in three rows of four and the week grid with the shown month's days.
//
// Everything is drawn at once on the state's canvas, whose attributes stay at
// their defaults (black pen, white brush, black text on white, opaque) between
// steps: a step that selects a pen, brush or font selects the previous one back.
// The month names and a single redrawn day cell use the canvas's default font,
// the year row and the full grid the bold calendar font. The geometry is worked
// out once by LayoutCalendar from the client rectangle; a client area that is
// not resized keeps it valid while the dialog is open.
#pragma once

#include <cstdint>

#include "calendar_dialog/calendar_state.h"
#include "platform/canvas/canvas.h"

namespace kelvo {

// The bold 14-pixel calendar font (cell height 14, weight 700, the default face)
// made on dc; a refused font leaves boldFont null and drawing uses dc's font.
void CreateCalendarFont(CalendarState& state, Canvas& dc);
// Deletes the calendar font on the canvas it was made on, if there is one.
void DeleteCalendarFont(CalendarState& state, Canvas& dc);

// The dialog's initialisation: keeps the canvas, the client rectangle and the
// background brush, lays the calendar out and flags everything for drawing.
void InitCalendar(CalendarState& state, Canvas* dc, const Rect& clientRect, BrushHandle faceBrush);

// Works out the geometry and every month button's cell, and installs the month
// variant of the current leap flag. Needs the canvas, the client rectangle and
// the calendar font.
void LayoutCalendar(CalendarState& state);

// The narrowest client width (the clientRect's right less left) at which every
// month button holds its name, in dc's selected font and in the calendar font,
// with two pixels to spare on each side inside its outline: "Cheshvan" in a
// wide face needs more than the dialog units of a narrow dialog font give.
int32_t WidthForMonthNames(const CalendarState& state, Canvas& dc);

// Copies the common-year (leapFlag 0) or leap-year variant into slots 12 and 13.
void InstallMonthVariant(CalendarState& state, uint8_t leapFlag);

// Draws what the redraw flags ask for, then the grid, the shown month's button
// highlighted and the selected day when it is in the shown month; clears the flags.
void RedrawCalendar(CalendarState& state);

// All month buttons, after the seam between "Adar I" and "II" when flagged.
void DrawMonthButtons(CalendarState& state);
// One month's button inverted; nothing for a month the shown year lacks.
void DrawMonthButton(CalendarState& state, int32_t month);
// The header row, the week rows and the day numbers; erases a sixth row that
// the month no longer needs.
void DrawMonthGrid(CalendarState& state);

// The inside of a day's cell (within its border lines) in the shown month.
Rect DayCellInside(const CalendarState& state, int32_t day);

enum class DayCellLook { Normal, Highlighted };
// One day's cell, in the canvas's current font; nothing for a day the shown
// month lacks.
void DrawDayCell(CalendarState& state, int32_t day, DayCellLook look);

// The year label in its framed box between the framed "  <<  " and "  >>  ".
void DrawYearRow(CalendarState& state);

// The erase-background request: fills the client rectangle on dc with the
// background brush and flags the month buttons and the year row for drawing
// (dropping the seam flag). Returns true: the background is erased.
bool EraseCalendar(CalendarState& state, Canvas& dc);

}  // namespace kelvo
