// Whether a day's lesson differs between the schedules in a book, and the
// calendar's marks for those days on the recording canvas, over small crafted books.
#include "calendar_dialog/schedule_marks.h"

#include <set>

#include "calendar/day_state.h"
#include "calendar_dialog/schedule_compare.h"
#include "calendar_fixture.h"
#include "crafted_book.h"

namespace kelvo {
namespace {

class ScheduleMarksTest : public CalendarTest {
  protected:
    // The days of the shown month with a mark's fill, by the cell they lie in.
    std::set<int32_t> MarkedDays() const {
        std::set<int32_t> days;
        for (const DrawRecord& r : RecordsOf(DrawRecord::Kind::Fill)) {
            if (r.color != kScheduleMarkColor) continue;
            for (int32_t day = 1; day <= state.monthLength; ++day) {
                const Rect cell = DayCellInside(state, day);
                if (r.rect.left >= cell.left && r.rect.right <= cell.right &&
                    r.rect.top >= cell.top && r.rect.bottom <= cell.bottom) {
                    days.insert(day);
                }
            }
        }
        return days;
    }
};

// Tevet 5787 (a leap year): every day reads the same hyphen in both schedules
// but the 8th and the 20th; Adar II has no common-year lesson at all.
TEST_F(ScheduleMarksTest, OnlyTheDaysThatDiffer) {
    const MemoryBlockSource book = CraftedBook(WholeSchedules({
        {0x1A08, TextLesson("leap")},
        {0x0A08, TextLesson("common")},
        {0x1A14, TextLesson("leap 20")},
    }));
    state = CalendarState{};
    state.scheduleBook = &book;
    CreateCalendarFont(state, canvas);
    SetShownDay(state, AbsoluteFromHebrew(10, 1, 5787), ShownDayChange::Opening);
    InitCalendar(state, &canvas, {0, 0, 320, 320}, face);
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    EXPECT_EQ(MarkedDays(), (std::set<int32_t>{8, 20}));

    // Adar II: every day differs, the common schedule having none.
    canvas.records.clear();
    SetShownDay(state, AbsoluteFromHebrew(13, 1, 5787), ShownDayChange::Opening);
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    EXPECT_EQ(MarkedDays().size(), static_cast<size_t>(LastDayOfHebrewMonth(13, 5787)));
}

TEST(CompareSchedules, ByTheLessonsText) {
    // 5787 is a leap year: 8 Tevet reads 0x1A08, Adar II 0x1D01.
    MemoryBlockSource book = CraftedBook(WholeSchedules({
        {0x1A08, TextLesson("leap")},
        {0x0A08, TextLesson("common")},
        {0x1A09, TextLesson("same")},
        {0x0A09, TextLesson("same")},
    }));
    EXPECT_EQ(CompareSchedules(book, {10, 8, 5787}), ScheduleDifference::Differs);
    EXPECT_EQ(CompareSchedules(book, {10, 9, 5787}), ScheduleDifference::Same);
    EXPECT_EQ(CompareSchedules(book, {13, 1, 5787}), ScheduleDifference::OtherHasNone);
    EXPECT_TRUE(SchedulesDiffer(ScheduleDifference::Differs));
    EXPECT_TRUE(SchedulesDiffer(ScheduleDifference::OtherHasNone));
    EXPECT_FALSE(SchedulesDiffer(ScheduleDifference::Same));
    EXPECT_FALSE(SchedulesDiffer(ScheduleDifference::Unknown));

    const auto month = CompareSchedulesInMonth(book, 10, 5787);
    ASSERT_EQ(month.size(), 29u);  // Tevet has 29 days
    EXPECT_EQ(month[7], ScheduleDifference::Differs);
    EXPECT_EQ(month[8], ScheduleDifference::Same);
    EXPECT_EQ(month[9], ScheduleDifference::Same);                 // both one hyphen
    EXPECT_TRUE(CompareSchedulesInMonth(book, 13, 5786).empty());  // 5786 is common

    book.RemoveBlock(AddressOfLesson(0x0A08).container);
    EXPECT_EQ(CompareSchedules(book, {10, 8, 5787}), ScheduleDifference::Unknown);
}

TEST_F(ScheduleMarksTest, NoBookNoMarks) {
    Open(DateTriple{10, 1, 5787});
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    EXPECT_TRUE(MarkedDays().empty());
    EXPECT_EQ(ScheduleMarksOfShownMonth(state), 0u);
}

}  // namespace
}  // namespace kelvo
