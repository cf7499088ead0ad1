// The calendar's layout and drawing on the recording canvas: the 320 x 320
// example to the pixel, the two month-button variants and the seam between
// them, the six-row month and its erased row, fonts, and the inverted days.
#include <algorithm>

#include "calendar_fixture.h"

namespace kelvo {
namespace {

using CalendarDrawingTest = CalendarTest;

// 5784 is a leap year, 5785 a common one.
constexpr DateTriple kCommonDay{8, 10, 5785};
constexpr DateTriple kLeapDay{8, 10, 5784};

bool SameCell(const MonthButton& b, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    return b.top == top && b.left == left && b.bottom == bottom && b.right == right;
}

TEST_F(CalendarDrawingTest, ClientOf320By320ToThePixel) {
    Open(kLeapDay);
    // W = H = 321 and a year row as high as the bold font's 16 pixels.
    EXPECT_EQ(state.yearHeight, 16);
    EXPECT_EQ(state.gridTop, 107);
    EXPECT_EQ(state.cellHeight, 30);
    EXPECT_EQ(state.cellWidth, 40);
    EXPECT_EQ(state.gridWidth, 281);
    EXPECT_EQ(state.gridLeft, 20);
    EXPECT_EQ(state.yearTop, 2);
    // Buttons from y 22, 27 high and 70 wide, from x 20: they span the grid's
    // lines 20 .. 300.
    EXPECT_TRUE(SameCell(state.monthButtons[1], 22, 20, 49, 90));
    EXPECT_TRUE(SameCell(state.monthButtons[4], 22, 230, 49, 300));
    EXPECT_TRUE(SameCell(state.monthButtons[5], 49, 20, 76, 90));
    EXPECT_TRUE(SameCell(state.monthButtons[11], 76, 160, 103, 230));
    // "Adar I" from 230 to 282 and "II" from 282 to 300.
    EXPECT_TRUE(SameCell(state.monthButtons[12], 76, 230, 103, 282));
    EXPECT_TRUE(SameCell(state.monthButtons[13], 76, 282, 103, 300));
    EXPECT_STREQ(state.monthButtons[12].name, "Adar I");
    EXPECT_STREQ(state.monthButtons[13].name, "II");
    EXPECT_EQ(state.monthButtons[14].name, nullptr);
    EXPECT_TRUE(SameCell(state.commonVariant[0], 76, 230, 103, 300));

    // The same opening drawn as its first paint draws it.
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    const std::vector<DrawRecord>& r = canvas.records;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(r[0].rect, (Rect{0, 0, 320, 320}));
    EXPECT_EQ(r[0].color, kFace);
    // Each button one pixel inside its cell, its name in the text rectangle.
    EXPECT_EQ(r[1].kind, DrawRecord::Kind::Rectangle);
    EXPECT_EQ(r[1].rect, (Rect{21, 23, 89, 48}));
    EXPECT_EQ(r[1].color, kBlack);
    EXPECT_EQ(r[1].brushColor, kWhite);
    EXPECT_EQ(r[2].text, u"Nissan");
    EXPECT_EQ(r[2].rect, (Rect{21, 23, 90, 49}));
    EXPECT_EQ(r[23].rect, (Rect{231, 77, 281, 102}));  // "Adar I"
    EXPECT_EQ(r[24].text, u"Adar I");
    EXPECT_EQ(r[25].rect, (Rect{283, 77, 299, 102}));  // "II"
    EXPECT_EQ(r[26].text, u"II");

    // The grid: a header row and five or six week rows of 41 x 31 rectangles.
    const std::vector<DrawRecord> rectangles = RecordsOf(DrawRecord::Kind::Rectangle);
    const int32_t rows = state.weekRows;
    ASSERT_EQ(rectangles.size(), 13u + 7u * (rows + 1) + 1u);
    EXPECT_EQ(rectangles[13].rect, (Rect{20, 107, 61, 138}));
    EXPECT_EQ(rectangles[13 + 7 * (rows + 1) - 1].rect,
              (Rect{260, 107 + 30 * rows, 301, 138 + 30 * rows}));
    // Cheshvan is the shown month: its button inverted after the grid.
    EXPECT_EQ(rectangles.back().rect, (Rect{231, 50, 299, 75}));
    EXPECT_EQ(rectangles.back().color, kWhite);
    EXPECT_EQ(rectangles.back().brushColor, kBlack);

    // The year row last: " 5784 " is 60 pixels, centred in 320 at x 130, the
    // arrow boxes 10 pixels to either side; each box framed by a black fill.
    const std::vector<DrawRecord> fills = RecordsOf(DrawRecord::Kind::Fill);
    ASSERT_GE(fills.size(), 3u);
    const std::vector<DrawRecord> yearFills(fills.end() - 3, fills.end());
    EXPECT_EQ(yearFills[0].rect, (Rect{129, 1, 191, 19}));
    EXPECT_EQ(yearFills[1].rect, (Rect{59, 1, 121, 19}));
    EXPECT_EQ(yearFills[2].rect, (Rect{199, 1, 261, 19}));
    for (const DrawRecord& f : yearFills) EXPECT_EQ(f.color, kBlack);
    const std::vector<DrawRecord> texts = RecordsOf(DrawRecord::Kind::Text);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3].text, u" 5784 ");
    EXPECT_EQ(texts[texts.size() - 3].rect, (Rect{130, 2, 190, 18}));
    EXPECT_EQ(texts[texts.size() - 2].text, u"  <<  ");
    EXPECT_EQ(texts[texts.size() - 2].rect, (Rect{60, 2, 120, 18}));
    EXPECT_EQ(texts.back().text, u"  >>  ");
    EXPECT_EQ(texts.back().rect, (Rect{200, 2, 260, 18}));
    EXPECT_EQ(state.prevArrowLeft, 60);
    EXPECT_EQ(state.nextArrowLeft, 200);
    EXPECT_EQ(state.arrowWidth, 60);
    EXPECT_EQ(state.redrawFlags, 0);
}

TEST_F(CalendarDrawingTest, CommonYearHasOneAdarAcrossTheCell) {
    Open(kCommonDay);
    EXPECT_TRUE(SameCell(state.monthButtons[12], 76, 230, 103, 300));
    EXPECT_STREQ(state.monthButtons[12].name, "Adar");
    EXPECT_EQ(state.monthButtons[13].name, nullptr);
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    std::vector<std::string> names;
    for (const DrawRecord& r : RecordsOf(DrawRecord::Kind::Text))
        if (r.font.weight == 0 && r.bkColor == kWhite)
            names.emplace_back(r.text.begin(), r.text.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Nissan", "Iyyar", "Sivan", "Tammuz", "Av", "Elul",
                                               "Tishrei", "Cheshvan", "Kislev", "Teves", "Shevat",
                                               "Adar"}));
    EXPECT_EQ(RecordsOf(DrawRecord::Kind::Rectangle)[11].rect, (Rect{231, 77, 299, 102}));
}

// The seam between "Adar I" and "II" lay inside the single "Adar" button: it is
// filled with the background colour first when a leap year follows a common one.
TEST_F(CalendarDrawingTest, LeapSeamAfterACommonYear) {
    Open(DateTriple{12, 10, 5785});
    CalendarKey(state, kVkPrior);
    ASSERT_EQ(Shown(), (DateTriple{12, 10, 5784}));
    ASSERT_FALSE(canvas.records.empty());
    EXPECT_EQ(canvas.records[0].kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(canvas.records[0].rect, (Rect{281, 77, 283, 102}));
    EXPECT_EQ(canvas.records[0].color, kFace);
    const std::vector<std::string> texts = canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Adar I"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "II"), texts.end());

    // Back to the common year: no seam, one "Adar".
    canvas.records.clear();
    CalendarKey(state, kVkNext);
    ASSERT_EQ(Shown(), (DateTriple{12, 10, 5785}));
    EXPECT_EQ(canvas.records[0].kind, DrawRecord::Kind::Rectangle);
    EXPECT_EQ(canvas.records[0].rect, (Rect{21, 23, 89, 48}));

    // A leap year opened directly: the erased background has no seam to fill.
    Open(kLeapDay);
    EXPECT_EQ(state.redrawFlags, 0);
}

TEST_F(CalendarDrawingTest, SixRowMonthThenFiveRowsEraseTheSixth) {
    const HebrewMonth sixRows =
        FindMonth([](HebrewMonth m) { return FirstWeekday(m) == 6 && Length(m) == 30; });
    ASSERT_NE(sixRows.month, 0);
    Open(DateTriple{sixRows.month, 1, sixRows.year});
    EXPECT_EQ(state.weekRows, 6);
    canvas.records.clear();
    RedrawCalendar(state);
    std::vector<DrawRecord> rectangles = RecordsOf(DrawRecord::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 49u + 1u);
    // The sixth week row ends at y 317 (its bottom line).
    EXPECT_EQ(rectangles[48].rect, (Rect{260, 287, 301, 318}));
    const std::vector<DrawRecord> texts = RecordsOf(DrawRecord::Kind::Text);
    // Day 1 in the last column of the first week row, day 30 alone in the sixth.
    ASSERT_GE(texts.size(), 37u);
    EXPECT_EQ(texts[7].text, u"1 ");
    EXPECT_EQ(texts[7].rect, (Rect{261, 138, 299, 166}));
    EXPECT_EQ(texts[36].text, u"30");
    EXPECT_EQ(texts[36].rect, (Rect{21, 288, 59, 316}));

    // The next month starts on a Monday and needs five rows: the stale sixth row
    // is filled with the background from below the fifth row's bottom line.
    canvas.records.clear();
    CalendarKey(state, kVkRight);
    EXPECT_EQ(state.weekRows, 5);
    rectangles = RecordsOf(DrawRecord::Kind::Rectangle);
    const Rect sixthRow{20, 288, 301, 318};
    const auto erasing = [&](const DrawRecord& r) {
        return r.kind == DrawRecord::Kind::Fill && r.rect == sixthRow;
    };
    const auto erase = std::find_if(canvas.records.begin(), canvas.records.end(), erasing);
    ASSERT_NE(erase, canvas.records.end());
    EXPECT_EQ(erase->color, kFace);
    // Erased after the five rows' cells and the weekday letters, before the days.
    const auto erasedAt = erase - canvas.records.begin();
    int cellsBefore = 0, lettersBefore = 0, daysBefore = 0;
    for (auto i = 0; i < erasedAt; ++i) {
        const DrawRecord& r = canvas.records[i];
        if (r.kind == DrawRecord::Kind::Rectangle && r.rect.width() == 41) ++cellsBefore;
        if (r.kind == DrawRecord::Kind::Text && r.text.size() == 1) ++lettersBefore;
        if (r.kind == DrawRecord::Kind::Text && r.text.size() == 2 && r.font.weight == 700)
            ++daysBefore;
    }
    EXPECT_EQ(cellsBefore, 42);
    EXPECT_EQ(lettersBefore, 7);
    EXPECT_EQ(daysBefore, 0);

    // Five rows after five: nothing more to erase.
    canvas.records.clear();
    CalendarKey(state, kVkRight);
    ASSERT_EQ(state.weekRows, 5);
    EXPECT_EQ(std::find_if(canvas.records.begin(), canvas.records.end(), erasing),
              canvas.records.end());
}

// The full grid and the year row use the bold calendar font; the month names
// and a single redrawn day cell the canvas's default font.
TEST_F(CalendarDrawingTest, FontsOfEachPart) {
    Open(kCommonDay);
    ASSERT_NE(state.boldFont, nullptr);
    EXPECT_EQ(state.fontDescription.height, 14);
    EXPECT_EQ(state.fontDescription.weight, 700);
    EXPECT_EQ(state.fontDescription.faceName[0], u'\0');
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    for (const DrawRecord& r : RecordsOf(DrawRecord::Kind::Text)) {
        // Weekday letters, the year row's texts and the grid's day numbers.
        const bool gridOrYear =
            r.text.size() == 1 || r.text[0] == u' ' ||
            (r.text.size() == 2 && r.text[0] >= u'0' && r.text[0] <= u'9' && r.bkColor == kWhite);
        SCOPED_TRACE(std::string(r.text.begin(), r.text.end()));
        EXPECT_EQ(r.font.weight, gridOrYear ? 700 : 0);
    }
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    EXPECT_EQ(canvas.GetBkColor(), kWhite);
    EXPECT_EQ(canvas.SelectedFont(), canvas.StockFont());
    EXPECT_EQ(canvas.SelectedPen(), canvas.GetStockPen(kBlackPen));
    EXPECT_EQ(canvas.SelectedBrush(), canvas.GetStockBrush(kWhiteBrush));
}

TEST_F(CalendarDrawingTest, DayOneOnASundaySitsLeftOfTheCellCentre) {
    const HebrewMonth sunday = FindMonth([](HebrewMonth m) { return FirstWeekday(m) == 0; });
    ASSERT_NE(sunday.month, 0);
    Open(DateTriple{sunday.month, 15, sunday.year});
    canvas.records.clear();
    DrawMonthGrid(state);
    const std::vector<DrawRecord> texts = RecordsOf(DrawRecord::Kind::Text);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[7].text, u"1 ");
    EXPECT_EQ(texts[7].rect, (Rect{21, 138, 59, 166}));
    // Two 10-pixel characters centred in 38: the digit starts at x 30.
    EXPECT_EQ(texts[7].textX, 30);
}

TEST_F(CalendarDrawingTest, SelectedDayInvertedOnlyInItsOwnMonth) {
    const auto invertedDays = [&] {
        std::vector<std::u16string> days;
        for (const DrawRecord& r : RecordsOf(DrawRecord::Kind::Text))
            if (r.bkColor == kBlack && r.text.size() == 2) days.push_back(r.text);
        return days;
    };
    Open(DateTriple{8, 7, 5785});
    RedrawCalendar(state);
    EXPECT_EQ(invertedDays(), std::vector<std::u16string>{u"7 "});
    // The inverted cell fills its inside black before the white digits.
    const std::vector<DrawRecord> fills = RecordsOf(DrawRecord::Kind::Fill);
    const int32_t i = state.firstWeekday + 6;
    const Rect cell{20 + (i % 7) * 40 + 1, 107 + (i / 7 + 1) * 30 + 1, 0, 0};
    const auto black = std::find_if(fills.begin(), fills.end(), [&](const DrawRecord& f) {
        return f.color == kBlack && f.rect.left == cell.left && f.rect.top == cell.top;
    });
    ASSERT_NE(black, fills.end());
    EXPECT_EQ(black->rect.width(), 39);
    EXPECT_EQ(black->rect.height(), 29);

    canvas.records.clear();
    CalendarKey(state, kVkRight);
    EXPECT_TRUE(invertedDays().empty());
    canvas.records.clear();
    CalendarKey(state, kVkNext);
    CalendarKey(state, kVkLeft);
    EXPECT_TRUE(invertedDays().empty());
    canvas.records.clear();
    CalendarKey(state, kVkPrior);
    EXPECT_EQ(Shown(), (DateTriple{8, 7, 5785}));
    EXPECT_EQ(invertedDays(), std::vector<std::u16string>{u"7 "});
}

// The arrow boxes are placed by the first label of an opening and stay put when
// a later label is narrower (here every '9' is twice as wide).
TEST_F(CalendarDrawingTest, ArrowBoxesStayWhereTheFirstLabelPutThem) {
    canvas.metricsFor = [](const LogFont&, RecordingMetrics& m) {
        m = RecordingMetrics{};
        m.widths[u'9'] = 20;
        return true;
    };
    Open(DateTriple{7, 1, 5799});
    EXPECT_EQ(state.prevArrowLeft, 120 - 60 - 10);
    EXPECT_EQ(state.nextArrowLeft, 120 + 80 + 10);
    CalendarKey(state, kVkNext);
    ASSERT_EQ(state.shownYear, 5800);
    EXPECT_EQ(state.prevArrowLeft, 50);
    EXPECT_EQ(state.nextArrowLeft, 210);
    const std::vector<DrawRecord> texts = RecordsOf(DrawRecord::Kind::Text);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3].rect, (Rect{130, 2, 190, 18}));
    EXPECT_EQ(texts[texts.size() - 2].rect, (Rect{50, 2, 110, 18}));
    EXPECT_EQ(texts.back().rect, (Rect{210, 2, 270, 18}));
    // The boxes are hit where they are drawn, their right edges included.
    EXPECT_EQ(HitYearArrow(state, 110, 18), 1);
    EXPECT_EQ(state.shownYear, 5799);
    EXPECT_EQ(HitYearArrow(state, 111, 10), 0);
    EXPECT_EQ(HitYearArrow(state, 210, 19), 0);
}

TEST_F(CalendarDrawingTest, YearLabelCutToTheClientWidth) {
    Open(AbsoluteFromHebrew(8, 10, 5785), Rect{0, 0, 50, 50});
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    const std::vector<std::string> texts = canvas.Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3], " 5785");
}

// A day far beyond the navigable years (the day state reaches Gregorian year
// 1,000,000) still shows its whole year.
TEST_F(CalendarDrawingTest, FarYearShowsItsWholeLabel) {
    Open(kLastAbsoluteDay);
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    const std::string label = " " + std::to_string(state.shownYear) + " ";
    ASSERT_GT(state.shownYear, 1000000);
    const std::vector<std::string> texts = canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end());
}

// A font the platform refuses leaves the handle null; the drawing goes on in
// the canvas's font and nothing is deleted.
TEST_F(CalendarDrawingTest, RefusedFontDrawsInTheCanvasFont) {
    canvas.metricsFor = [](const LogFont& f, RecordingMetrics& m) {
        m = RecordingMetrics{};
        return f.weight != 700;
    };
    Open(kCommonDay);
    EXPECT_EQ(state.boldFont, nullptr);
    EXPECT_EQ(state.yearHeight, 16);
    canvas.records.clear();
    EraseCalendar(state, canvas);
    RedrawCalendar(state);
    for (const DrawRecord& r : RecordsOf(DrawRecord::Kind::Text)) EXPECT_EQ(r.font.weight, 0);
    DeleteCalendarFont(state, canvas);
}

}  // namespace
}  // namespace kelvo
