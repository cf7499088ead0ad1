// The study calendar on the recording canvas: the marks of read, missed and
// today's cells (told apart by shape: a filled square, a hollow square, a thick
// frame), the civil day in each cell, the focus and the foot line, the day
// names, and the keys that move the focus and pick a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "calendar_dialog/calendar_study.h"
#include "calendar_fixture.h"

namespace kelvo {
namespace {

constexpr ColorRef kReadColor = 0x00207000;
constexpr ColorRef kMissedColor = 0x000000C0;
constexpr ColorRef kTodayColor = 0x00C05000;

AbsoluteDay Hebrew(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

class CalendarStudyTest : public CalendarTest {
  protected:
    // Opens on 8 Tevet 5787 (18 December 2026) as today; 3, 4 and 8 Tevet read.
    void OpenStudy(AbsoluteDay start = Hebrew(10, 8, 5787)) {
        study.today = Hebrew(10, 8, 5787);
        study.isRead = [this](AbsoluteDay d) { return read.count(d) > 0; };
        study.lessonTitle = [](AbsoluteDay d) {
            return "Lesson " + std::to_string(HebrewFromAbsolute(d).day);
        };
        state = CalendarState{};
        state.study = &study;
        CreateCalendarFont(state, canvas);
        SetShownDay(state, start, ShownDayChange::Opening);
        InitCalendar(state, &canvas, {0, 0, 320, 320}, face);
        state.footRect = {0, 321, 321, 341};
        CreateStudyFont(state, canvas);
        EraseCalendar(state, canvas);
        RedrawCalendar(state);
    }
    // The fills of a colour inside a day's cell.
    std::vector<Rect> FillsIn(int32_t day, ColorRef color) const {
        const Rect cell = DayCellInside(state, day);
        std::vector<Rect> found;
        for (const DrawRecord& r : canvas.records) {
            if (r.kind != DrawRecord::Kind::Fill || r.color != color) continue;
            if (r.rect.left >= cell.left && r.rect.right <= cell.right && r.rect.top >= cell.top &&
                r.rect.bottom <= cell.bottom) {
                found.push_back(r.rect);
            }
        }
        return found;
    }

    CalendarStudy study;
    std::set<AbsoluteDay> read{Hebrew(10, 3, 5787), Hebrew(10, 4, 5787), Hebrew(10, 8, 5787)};
};

TEST_F(CalendarStudyTest, ReadMissedAndTodayCellsDifferInShape) {
    OpenStudy();
    const int32_t mark = std::max(4, state.cellHeight / 4);
    // Read: one filled square in the top-left corner.
    for (int32_t day : {3, 4}) {
        const Rect cell = DayCellInside(state, day);
        EXPECT_EQ(FillsIn(day, kReadColor),
                  (std::vector<Rect>{
                      {cell.left + 3, cell.top + 3, cell.left + 3 + mark, cell.top + 3 + mark}}))
            << day;
        EXPECT_TRUE(FillsIn(day, kMissedColor).empty());
    }
    // Missed (unread before today): a hollow square of four one-pixel sides.
    for (int32_t day : {1, 2, 5, 6, 7}) {
        const std::vector<Rect> sides = FillsIn(day, kMissedColor);
        ASSERT_EQ(sides.size(), 4u) << day;
        for (const Rect& side : sides) EXPECT_TRUE(side.width() == 1 || side.height() == 1);
        EXPECT_TRUE(FillsIn(day, kReadColor).empty());
    }
    // Today: a frame two pixels wide along the cell; it is selected, so drawn white
    // on black, read and framed.
    const Rect today = DayCellInside(state, 8);
    EXPECT_EQ(FillsIn(8, kTodayColor).size(), 4u);  // the grid's drawing, before the inversion
    const std::vector<Rect> white = FillsIn(8, kWhite);
    EXPECT_NE(std::find(white.begin(), white.end(),
                        Rect{today.left, today.top, today.right, today.top + 2}),
              white.end());
    // Days after today carry no mark.
    for (int32_t day : {9, 20, int32_t{state.monthLength}}) {
        EXPECT_TRUE(FillsIn(day, kReadColor).empty() && FillsIn(day, kMissedColor).empty() &&
                    FillsIn(day, kTodayColor).empty())
            << day;
    }
}

TEST_F(CalendarStudyTest, EachCellShowsItsCivilDaySmall) {
    OpenStudy();
    // 1 Tevet 5787 is 11 December 2026; the month's 29 days end on 8 January.
    std::map<int32_t, std::u16string> civil;
    const int32_t smallHeight = std::max(8, state.cellHeight * 2 / 5);
    for (const DrawRecord& r : canvas.records) {
        if (r.kind != DrawRecord::Kind::Text || r.font.height != smallHeight) continue;
        for (int32_t day = 1; day <= state.monthLength; ++day) {
            const Rect cell = DayCellInside(state, day);
            if (r.rect.left == cell.left + 2 && r.rect.top == cell.top + 2) civil[day] = r.text;
        }
        EXPECT_EQ(r.format & (kDtRight | kDtBottom), kDtRight | kDtBottom);
        EXPECT_EQ(r.bkMode, BkMode::Transparent);
    }
    ASSERT_EQ(civil.size(), 29u);
    EXPECT_EQ(civil[1], u"11");
    EXPECT_EQ(civil[8], u"18");
    EXPECT_EQ(civil[21], u"31");
    EXPECT_EQ(civil[22], u"1");
    EXPECT_EQ(civil[29], u"8");
}

TEST_F(CalendarStudyTest, WithoutAStudyNothingIsAdded) {
    Open(Hebrew(10, 8, 5787));
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    for (const DrawRecord& r : canvas.records) {
        EXPECT_NE(r.bkMode, BkMode::Transparent);
        EXPECT_TRUE(r.color != kReadColor && r.color != kMissedColor && r.color != kTodayColor);
        EXPECT_LE(r.rect.bottom, 321);  // nothing at a foot
    }
}

TEST_F(CalendarStudyTest, TheFootNamesTheHoveredOrFocusedDay) {
    OpenStudy();
    EXPECT_EQ(canvas.Texts().back(), "Lesson 8 - Friday 18 December 2026");
    canvas.records.clear();
    const Point p = DayCentre(12);
    HoverCalendarDay(state, DayAtPoint(state, p.x, p.y));
    EXPECT_EQ(state.hoverDay, 12);
    ASSERT_FALSE(canvas.records.empty());
    EXPECT_EQ(canvas.records.front().kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(canvas.records.front().rect, state.footRect);
    EXPECT_EQ(canvas.Texts().back(), "Lesson 12 - Tuesday 22 December 2026");
    canvas.records.clear();
    HoverCalendarDay(state, 12);
    EXPECT_TRUE(canvas.records.empty()) << "the same day draws nothing again";
    HoverCalendarDay(state, 0);
    EXPECT_EQ(canvas.Texts().back(), "Lesson 8 - Friday 18 December 2026");
    // Without a title, the civil date alone.
    study.lessonTitle = nullptr;
    EXPECT_EQ(FootText(state, Hebrew(10, 8, 5787)), "Friday 18 December 2026");
}

TEST_F(CalendarStudyTest, DayNamesAndPointsOfDays) {
    EXPECT_EQ(DayLongName(Hebrew(10, 8, 5787)), "Friday 8 Tevet 5787, 18 December 2026");
    EXPECT_EQ(DayLongName(Hebrew(13, 14, 5787)), "Tuesday 14 Adar II 5787, 23 March 2027");
    EXPECT_EQ(DayLongName(Hebrew(12, 1, 5786)), "Wednesday 1 Adar 5786, 18 February 2026");
    OpenStudy();
    // DayAtPoint finds what a click would pick, without picking it.
    for (int32_t day = 1; day <= state.monthLength; ++day) {
        const Point p = DayCentre(day);
        EXPECT_EQ(DayAtPoint(state, p.x, p.y), day);
    }
    EXPECT_EQ(DayAtPoint(state, state.gridLeft + 2, state.gridTop + 2), 0);  // the header
    EXPECT_EQ(DayAtPoint(state, 0, 0), 0);
    EXPECT_EQ(Selected(), (DateTriple{10, 8, 5787}));
}

TEST_F(CalendarStudyTest, ArrowsMoveTheFocusAndEnterPicksIt) {
    OpenStudy();
    struct Step {
        int key;
        bool control;
        DateTriple shown;
    };
    const Step kSteps[] = {
        {kVkRight, false, {10, 9, 5787}}, {kVkDown, false, {10, 16, 5787}},
        {kVkDown, false, {10, 23, 5787}}, {kVkDown, false, {11, 1, 5787}},  // Tevet has 29 days
        {kVkLeft, false, {10, 29, 5787}}, {kVkUp, false, {10, 22, 5787}},
        {kVkRight, true, {11, 22, 5787}},  // Control steps the month
        {kVkLeft, true, {10, 22, 5787}},  {kVkPrior, false, {10, 22, 5786}},
        {kVkHome, false, {1, 22, 5786}},
    };
    for (const Step& s : kSteps) {
        EXPECT_EQ(StudyCalendarKey(state, s.key, s.control), StudyKey::Handled);
        EXPECT_EQ(Shown(), s.shown) << s.key;
        EXPECT_EQ(state.shownAbsoluteDay, Hebrew(s.shown.month, s.shown.day, s.shown.year));
    }
    EXPECT_EQ(Selected(), (DateTriple{10, 8, 5787})) << "moving the focus selects nothing";
    // The focus is drawn: a dotted outline in the shown day's cell.
    canvas.records.clear();
    RedrawCalendar(state);
    EXPECT_GT(FillsIn(22, kBlack).size(), 20u);
    EXPECT_EQ(StudyCalendarKey(state, 'A', false), StudyKey::Ignored);
    EXPECT_EQ(StudyCalendarKey(state, kVkReturn, false), StudyKey::Pick);
    EXPECT_EQ(StudyCalendarKey(state, kVkSpace, false), StudyKey::Pick);
    EXPECT_EQ(PickShownDay(state), Hebrew(1, 22, 5786));
    EXPECT_EQ(Selected(), (DateTriple{1, 22, 5786}));
}

TEST_F(CalendarStudyTest, TheFocusStopsAtTheCalendarsEnds) {
    OpenStudy(Hebrew(6, 29, kLastCalendarYear));
    EXPECT_FALSE(MoveCalendarFocus(state, 1));
    EXPECT_EQ(Shown(), (DateTriple{6, 29, kLastCalendarYear}));
    OpenStudy(Hebrew(7, 1, kFirstCalendarYear));
    EXPECT_FALSE(MoveCalendarFocus(state, -1));
    EXPECT_TRUE(MoveCalendarFocus(state, 1));
}

}  // namespace
}  // namespace kelvo
