// Drawing the Year view's heat map of a whole Hebrew year on a Qt canvas, beside
// drawing one month of the study calendar (its grid with the marks and civil
// days) on the same kind of canvas, as the two benchmarks' lines side by side.
#include <benchmark/benchmark.h>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"
#include "calendar_dialog/calendar_study.h"
#include "calendar_dialog/year_view.h"
#include "platform/canvas/qt_canvas.h"

namespace kelvo {
namespace {

// 5784, a leap year, with every third day read.
struct Marks {
    Marks() {
        for (int32_t i = 0; i < year.days; i += 3) year.read.set(static_cast<size_t>(i));
    }
    YearMarks year = EmptyYearMarks(5784);
    MarksLookup Lookup() const {
        return [this](int32_t y) { return y == year.year ? &year : nullptr; };
    }
};

const AbsoluteDay kToday = AbsoluteFromHebrew(12, 14, 5784);

void BM_DrawYearView(benchmark::State& state) {
    const Marks marks;
    const YearView view = MakeYearView(5784, kToday, marks.Lookup());
    QImage image = MakeBackingImage(view.width, view.height, 96);
    QtCanvas canvas(&image);
    for (auto _ : state) DrawYearView(canvas, view);
}

void BM_DrawOneStudyMonth(benchmark::State& state) {
    const Marks marks;
    CalendarStudy study;
    study.today = kToday;
    study.isRead = [&](AbsoluteDay d) {
        return IsMarked(marks.year, d - FirstDayOfHebrewYear(5784));
    };
    QImage image = MakeBackingImage(321, 341, 96);
    QtCanvas canvas(&image);
    CalendarState calendar;
    calendar.study = &study;
    CreateCalendarFont(calendar, canvas);
    SetShownDay(calendar, kToday, ShownDayChange::Opening);
    BrushHandle face = canvas.CreateSolidBrush(0x00C8D0D4);
    InitCalendar(calendar, &canvas, {0, 0, 320, 320}, face);
    calendar.footRect = {0, 321, 321, 341};
    CreateStudyFont(calendar, canvas);
    for (auto _ : state) {
        EraseCalendar(calendar, canvas);
        RedrawCalendar(calendar);
    }
    DeleteStudyFont(calendar, canvas);
    DeleteCalendarFont(calendar, canvas);
}

}  // namespace
}  // namespace kelvo

BENCHMARK(kelvo::BM_DrawYearView)->Unit(benchmark::kMicrosecond);
BENCHMARK(kelvo::BM_DrawOneStudyMonth)->Unit(benchmark::kMicrosecond);
