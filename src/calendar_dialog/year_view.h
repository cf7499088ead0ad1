// The year at a glance: a Hebrew year drawn as a heat map of weeks (a column
// per week, Sunday on top), each day a square coloured and shaped by its mark
// (read: filled green; missed: a red outline on pale red; future: pale grey;
// today framed in blue), the months named above their first week, and the
// year's counts and streaks below.
//
// The layout is plain integer geometry worked out from the year and the size
// of the text it is drawn in (the canvas font's line height and average
// letter), so a click can be mapped back to its day and a large desktop font
// gets larger rows rather than clipped words; the drawing goes to any canvas,
// in the canvas palette's colours (the classic ones in Light).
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
    // Geometry in pixels (as laid out for a 16-pixel line of 7-pixel letters).
    int32_t pitch = 14;  // one day's square and the gap after it
    int32_t square = 12;
    int32_t gridLeft = 24;     // right of the weekday letters
    int32_t gridTop = 40;      // below the title and the month names
    int32_t titleHeight = 20;  // the title's row
    int32_t monthHeight = 16;  // the month names' row
    int32_t lineHeight = 18;   // the summary's and the legend's rows
    int32_t legendWord = 80;   // the room for a legend word
    int32_t width = 0;
    int32_t height = 0;
};

// The size of the text the view is drawn in: the font's cell height (ascent
// plus descent), average letter width and widest month name, in pixels (0:
// not measured).
struct YearViewText {
    int32_t lineHeight = 16;
    int32_t letterWidth = 7;
    int32_t widestMonth = 0;
};

// The text's size as the canvas's selected font gives it, the month names of a
// leap year (Adar I and Adar II among them) measured.
YearViewText YearViewTextOf(Canvas& dc);

YearView MakeYearView(int32_t year, AbsoluteDay today, const MarksLookup& lookup,
                      YearViewText text = {});

// The square of the year's day index (0 = 1 Tishrei).
Rect YearViewSquare(const YearView& view, int32_t dayOfYear);

// The day at a point of the view, or 0 (between the squares belongs to none).
AbsoluteDay YearViewDayAt(const YearView& view, int32_t x, int32_t y);

// "5787: 120 of 385 days read, 20 missed. Streak 3 days, longest 30."
std::string YearViewSummary(const YearView& view);

// Draws the whole view on dc at (0, 0), over the palette's page (white in Light).
void DrawYearView(Canvas& dc, const YearView& view);

}  // namespace kelvo
