// The year at a glance: a Hebrew year drawn as a heat map of weeks (a column
// per week, Sunday on top), each day a square coloured and shaped by its mark
// (read: filled green; missed: a red outline on pale red; future: pale grey;
// today framed in blue), the months named above their first week, and the
// year's counts and streaks below.
//
// The layout is plain integer geometry worked out from the year alone, so a
// click can be mapped back to its day; the drawing goes to any canvas.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "platform/canvas/canvas.h"
#include "progress/study_progress.h"
#include "progress/year_marks.h"

namespace kelvo {

struct YearView {
    int32_t year = 0;
    AbsoluteDay today = 0;
    AbsoluteDay firstDay = 0;  // 1 Tishrei
    int32_t firstWeekday = 0;  // of 1 Tishrei, 0 = Sunday
    int32_t weeks = 0;         // columns
    YearMarks marks;           // the year's marks (empty when none)
    YearProgress progress;     // its counts and streaks
    // Geometry in pixels.
    int32_t pitch = 14;  // one day's square and the gap after it
    int32_t square = 12;
    int32_t gridLeft = 24;  // right of the weekday letters
    int32_t gridTop = 40;   // below the title and the month names
    int32_t width = 0;
    int32_t height = 0;
};

YearView MakeYearView(int32_t year, AbsoluteDay today, const MarksLookup& lookup);

// The square of the year's day index (0 = 1 Tishrei).
Rect YearViewSquare(const YearView& view, int32_t dayOfYear);

// The day at a point of the view, or 0 (between the squares belongs to none).
AbsoluteDay YearViewDayAt(const YearView& view, int32_t x, int32_t y);

// "5787: 120 of 385 days read, 20 missed. Streak 3 days, longest 30."
std::string YearViewSummary(const YearView& view);

// Draws the whole view on dc at (0, 0), over a white background.
void DrawYearView(Canvas& dc, const YearView& view);

}  // namespace kelvo
