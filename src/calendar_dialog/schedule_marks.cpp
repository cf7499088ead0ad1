/*
 * Turns a month's schedule differences into a bit mask kept in the calendar's state, and paints a
 * triangle for each set bit. Both drawing functions get the mask from the same function, so the
 * first call after the month changes fetches the lessons and later ones reuse the bits.
 */
#include "calendar_dialog/schedule_marks.h"

#include <algorithm>
#include <vector>

#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/schedule_compare.h"

namespace kelvo {

uint32_t ScheduleMarksOfShownMonth(CalendarState& state) {
    if (!state.scheduleBook) return 0;
    // Only month and year key the kept mask, so code that swaps scheduleBook must also reset one
    // of them.
    if (state.marksMonth != state.shownMonth || state.marksYear != state.shownYear) {
        const std::vector<ScheduleDifference> days =
            CompareSchedulesInMonth(*state.scheduleBook, state.shownMonth, state.shownYear);
        uint32_t bits = 0;
        for (size_t i = 0; i < days.size() && i < 30; ++i) {
            if (SchedulesDiffer(days[i])) bits |= uint32_t{1} << (i + 1);
        }
        state.scheduleMarks = bits;
        state.marksMonth = state.shownMonth;
        state.marksYear = state.shownYear;
    }
    return state.scheduleMarks;
}

void DrawScheduleMarks(CalendarState& state) {
    if (ScheduleMarksOfShownMonth(state) == 0) return;
    for (int32_t day = 1; day <= state.monthLength; ++day) DrawScheduleMark(state, day, false);
}

void DrawScheduleMark(CalendarState& state, int32_t day, bool inverted) {
    Canvas* dc = state.dc;
    if (!dc || day < 1 || day > state.monthLength || day > 30) return;
    if ((ScheduleMarksOfShownMonth(state) & (uint32_t{1} << day)) == 0) return;
    const Rect cell = DayCellInside(state, day);
    const int32_t size = std::max(4, state.cellHeight / 4);  // the triangle's side
    const OwnedBrush brush(*dc, dc->CreateSolidBrush(inverted ? kWhite : kScheduleMarkColor));
    if (!brush) return;
    // Row r of the triangle runs from r pixels left of the right edge's
    // corner to the edge, so the hypotenuse runs from top left to bottom right.
    for (int32_t r = 0; r < size; ++r) {
        // With a cell height of 24, size is 6: row 0 fills six pixels and row 5 only the last one.
        dc->FillRect({cell.right - size + r, cell.top + r, cell.right, cell.top + r + 1},
                     brush.get());
    }
}

}  // namespace kelvo
