// A calendar dialog opened on the recording canvas: every character 10 pixels
// wide and every font 16 pixels high, so the geometry can be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calendar/calendar_month.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"
#include "platform/canvas/recording_canvas.h"

namespace kelvo {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

class CalendarTest : public ::testing::Test {
  protected:
    static constexpr ColorRef kFace = 0x00C8D0D4;

    // Opens on start as the dialog does, drawn once as its first paint draws,
    // and forgets what was drawn.
    void Open(AbsoluteDay start, Rect client = {0, 0, 320, 320}) {
        state = CalendarState{};
        CreateCalendarFont(state, canvas);
        SetShownDay(state, start, ShownDayChange::Opening);
        InitCalendar(state, &canvas, client, face);
        EraseCalendar(state, canvas);
        RedrawCalendar(state);
        canvas.records.clear();
    }
    void Open(DateTriple hebrew) {
        Open(AbsoluteFromHebrew(hebrew.month, hebrew.day, hebrew.year));
    }

    DateTriple Shown() const { return {state.shownMonth, state.shownDay, state.shownYear}; }
    DateTriple Selected() const {
        return {state.selectedMonth, state.selectedDay, state.selectedYear};
    }

    // The records of one kind, in drawing order.
    std::vector<DrawRecord> RecordsOf(DrawRecord::Kind kind) const {
        std::vector<DrawRecord> found;
        for (const DrawRecord& r : canvas.records)
            if (r.kind == kind) found.push_back(r);
        return found;
    }

    // The centre of a day's cell in the shown month.
    Point DayCentre(int32_t day) const {
        const Rect cell = DayCellInside(state, day);
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    Point ButtonCentre(int32_t month) const {
        const MonthButton& b = state.monthButtons[month];
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }

    // The first month from Tishrei 5780 on for which pred holds.
    static HebrewMonth FindMonth(const std::function<bool(HebrewMonth)>& pred) {
        for (HebrewMonth m{7, 5780}; m.year < 5900; m = NextHebrewMonth(m))
            if (pred(m)) return m;
        return {};
    }
    static int32_t Length(HebrewMonth m) { return LastDayOfHebrewMonth(m.month, m.year); }
    static int32_t FirstWeekday(HebrewMonth m) {
        return WeekdayOf(AbsoluteFromHebrew(m.month, 1, m.year));
    }

    RecordingCanvas canvas;
    BrushHandle face = canvas.CreateSolidBrush(kFace);
    CalendarState state;
};

}  // namespace kelvo
