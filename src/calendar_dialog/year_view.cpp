// The heat map's geometry and drawing. Day i of the year sits in column
// (firstWeekday + i) / 7 and row (firstWeekday + i) % 7.
#include "calendar_dialog/year_view.h"

#include <algorithm>
#include <string_view>

#include "calendar/day_state.h"

namespace kelvo {
namespace {

constexpr int32_t kMargin = 8;
// Indexed by grid row, so the order must match firstWeekday's, where 0 is Sunday.
constexpr char kWeekdayLetters[] = "SMTWTFS";

// Each byte becomes the UTF-16 unit of the same value. The step through uint8_t matters where char
// is signed: byte 0xE9 would otherwise widen to 0xFFE9.
std::u16string Widen(std::string_view text) {
    std::u16string wide;
    for (const char c : text) wide += static_cast<char16_t>(static_cast<uint8_t>(c));
    return wide;
}

void Text(Canvas& dc, std::string_view text, const Rect& r, uint32_t format) {
    const std::u16string wide = Widen(text);
    dc.DrawText(wide.data(), static_cast<int32_t>(wide.size()), r,
                format | kDtSingleLine | kDtNoPrefix);
}

void Fill(Canvas& dc, const Rect& r, ColorRef color) {
    OwnedBrush brush(dc, dc.CreateSolidBrush(color));
    dc.FillRect(r, brush.get());
}

// The four strips lie inside r, so a caller that wants a frame around a square passes a larger
// rectangle.
void Outline(Canvas& dc, const Rect& r, int32_t thickness, ColorRef color) {
    Fill(dc, {r.left, r.top, r.right, r.top + thickness}, color);
    Fill(dc, {r.left, r.bottom - thickness, r.right, r.bottom}, color);
    Fill(dc, {r.left, r.top, r.left + thickness, r.bottom}, color);
    Fill(dc, {r.right - thickness, r.top, r.right, r.bottom}, color);
}

}  // namespace

// Measures with the font selected in dc at the time of the call, so the same font must be selected
// when the view is drawn, or words may not fit the rows and columns laid out here.
YearViewText YearViewTextOf(Canvas& dc) {
    const TextMetrics m = dc.GetTextMetrics();
    YearViewText text{std::max(1, m.tmHeight), std::max(1, m.tmAveCharWidth), 0};
    constexpr int32_t kLeapYear = 5784;
    for (const int32_t month : MonthsInYearOrder(kLeapYear)) {
        const char* name = HebrewMonthName(month, kLeapYear);
        const std::u16string wide = Widen(name ? name : "");
        text.widestMonth =
            std::max(text.widestMonth,
                     dc.GetTextExtentPoint32(wide.data(), static_cast<int32_t>(wide.size())).cx);
    }
    return text;
}

// Works out the layout, marks and counts once. Drawing and hit testing then read the same record,
// which keeps a click on the square that was painted.
YearView MakeYearView(int32_t year, AbsoluteDay today, const MarksLookup& lookup,
                      YearViewText text) {
    YearView view;
    // Never smaller than the layout for a 16-pixel line; larger text grows the
    // rows, the squares (three quarters of a line, or wider for the month
    // names) and the weekday column.
    const int32_t line = std::clamp(text.lineHeight, 16, 400);    // [16, 400]
    const int32_t letter = std::clamp(text.letterWidth, 7, 200);  // [7, 200]
    // A month takes four weeks at least: its name fits in four columns.
    const int32_t named = (std::clamp(text.widestMonth, 0, 4000) + 2 + 3) / 4;  // [1, 1001]
    // Adding 3 before dividing by 4 rounds up. A 16-pixel line gives 14; if the widest month name
    // is 70 pixels, named is (70 + 2 + 3) / 4 = 18, so the pitch becomes 18 and the square 16.
    view.pitch = std::max(line * 3 / 4 + 2, named);                             // [14, 1001]
    view.square = view.pitch - 2;
    view.gridLeft = kMargin + 2 * letter + 2;  // a wide letter (W) and a gap
    view.titleHeight = line + 4;
    view.monthHeight = line;
    view.lineHeight = line + 2;
    view.legendWord = std::max(80, 11 * letter);  // "to come" with room to spare
    view.year = year;
    view.today = today;
    view.firstDay = FirstDayOfHebrewYear(year);
    // The second modulo keeps the weekday in 0 to 6 for a negative day number too: -3 gives 4.
    view.firstWeekday = ((view.firstDay % 7) + 7) % 7;  // AbsoluteDay 7 is a Sunday
    const int32_t days = DaysInHebrewYear(year);
    // Adding 6 rounds up to whole weeks. A 385-day year that starts on a Saturday takes (6 + 385 +
    // 6) / 7 = 56 columns.
    view.weeks = (view.firstWeekday + days + 6) / 7;  // [51, 56]
    const YearMarks* marks = lookup ? lookup(year) : nullptr;
    // Both an empty lookup and a null result are allowed. A record is still needed then, since
    // marks.days bounds the drawing loop and the hit test.
    view.marks = marks ? *marks : EmptyYearMarks(year);
    view.progress = SummarizeYear(lookup, year, today);
    view.gridTop = view.titleHeight + view.monthHeight + 4;
    view.width = view.gridLeft + view.weeks * view.pitch + kMargin;
    // The summary and the legend below the grid, each a row with a gap above.
    view.height = view.gridTop + 7 * view.pitch + 2 * view.lineHeight + 8;
    return view;
}

// With firstWeekday 2, day index 5 has slot 7 and lands in column 1, row 0, a Sunday.
Rect YearViewSquare(const YearView& view, int32_t dayOfYear) {
    const int32_t slot = view.firstWeekday + dayOfYear;
    const int32_t x = view.gridLeft + (slot / 7) * view.pitch;
    const int32_t y = view.gridTop + (slot % 7) * view.pitch;
    return {x, y, x + view.square, y + view.square};
}

// The reverse of YearViewSquare; the two must change together.
AbsoluteDay YearViewDayAt(const YearView& view, int32_t x, int32_t y) {
    const int32_t dx = x - view.gridLeft;
    const int32_t dy = y - view.gridTop;
    // Negative offsets must go before the divisions: those truncate toward zero, so a point one
    // pixel left of the grid would count as column 0.
    if (dx < 0 || dy < 0 || dx >= view.weeks * view.pitch || dy >= 7 * view.pitch) return 0;
    // A remainder of square or more lies in the gap. With pitch 14 and square 12, dx 26 leaves 12
    // and belongs to no day.
    if (dx % view.pitch >= view.square || dy % view.pitch >= view.square) return 0;
    const int32_t index = (dx / view.pitch) * 7 + dy / view.pitch - view.firstWeekday;
    // The first and last columns can have places outside the year. With firstWeekday 2, the top
    // left place gives index -2.
    if (index < 0 || index >= view.marks.days) return 0;
    return view.firstDay + index;
}

std::string YearViewSummary(const YearView& view) {
    const YearProgress& p = view.progress;
    return std::to_string(view.year) + ": " + std::to_string(p.read) + " of " +
           std::to_string(p.days) + " days read, " + std::to_string(p.missed) + " missed. Streak " +
           std::to_string(p.streak) + (p.streak == 1 ? " day" : " days") + ", longest " +
           std::to_string(p.longest) + ".";
}

// Fills the whole page first, so nothing of an earlier year shows through on the same canvas. The
// saver is there because the text colour and background mode are changed below.
void DrawYearView(Canvas& dc, const YearView& view) {
    CanvasStateSaver saved(dc);
    const ColorPalette& colors = dc.Colors();
    Fill(dc, {0, 0, view.width, view.height}, colors.page);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(colors.text);
    const int32_t top = view.titleHeight;  // the month names' row
    Text(dc, "Hebrew year " + std::to_string(view.year), {kMargin, 2, view.width, top},
         kDtLeft | kDtVCenter);

    // The months above the week of their first day.
    int32_t index = 0;
    // index is the day of the year on which the month begins, summed from the lengths of the
    // months before it. The months must therefore come in year order from Tishrei; the second one
    // starts at index 30.
    for (const int32_t month : MonthsInYearOrder(view.year)) {
        const Rect first = YearViewSquare(view, index);
        const char* name = HebrewMonthName(month, view.year);
        Text(dc, name ? name : "",
             {first.left, top, first.left + 5 * view.pitch, top + view.monthHeight},
             kDtLeft | kDtBottom);
        index += LastDayOfHebrewMonth(month, view.year);
    }
    for (int32_t row = 0; row < 7; row += 1) {
        // A line's height centred on the row's squares.
        const int32_t y = view.gridTop + row * view.pitch + view.square / 2 - view.monthHeight / 2;
        Text(dc, std::string_view(kWeekdayLetters + row, 1),
             {kMargin, y, view.gridLeft - 2, y + view.monthHeight}, kDtLeft | kDtVCenter);
    }

    for (int32_t i = 0; i < view.marks.days; ++i) {
        const Rect r = YearViewSquare(view, i);
        const AbsoluteDay day = view.firstDay + i;
        // A read mark wins over the date, so a day marked ahead of time shows as read. Today,
        // while unread, falls through to the future colour, because only days before it count as
        // missed.
        if (IsMarked(view.marks, i)) {
            Fill(dc, r, colors.studyRead);
        } else if (day < view.today) {
            Fill(dc, r, colors.studyMissedFill);
            Outline(dc, r, 1, colors.studyMissed);
        } else {
            Fill(dc, r, colors.studyFuture);
        }
        if (day == view.today) {
            // The frame takes one pixel of the two-pixel gap and one of the square, so it doesn't
            // touch the neighbouring squares and their later drawing doesn't cover it.
            Outline(dc, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 2, colors.studyToday);
        }
    }

    const int32_t below = view.gridTop + 7 * view.pitch + 4;
    Text(dc, YearViewSummary(view), {kMargin, below, view.width - kMargin, below + view.lineHeight},
         kDtLeft | kDtVCenter);
    // The legend: each mark's square and its word.
    int32_t x = kMargin;
    const int32_t y = below + view.lineHeight + 4;
    // A mark's square, centred on its row and no taller than the row.
    const int32_t side = std::min(view.square, view.lineHeight - 2);
    const int32_t inset = (view.lineHeight - side) / 2;
    const struct {
        const char* word;
        int kind;
    } legend[] = {{"read", 0}, {"missed", 1}, {"to come", 2}, {"today", 3}};
    for (const auto& item : legend) {
        const Rect r{x, y + inset, x + side, y + inset + side};
        switch (item.kind) {
            case 0:
                Fill(dc, r, colors.studyRead);
                break;
            case 1:
                Fill(dc, r, colors.studyMissedFill);
                Outline(dc, r, 1, colors.studyMissed);
                break;
            case 2:
                Fill(dc, r, colors.studyFuture);
                break;
            default:
                Fill(dc, r, colors.studyFuture);
                Outline(dc, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 2,
                        colors.studyToday);
                break;
        }
        Text(dc, item.word, {x + side + 4, y, x + side + view.legendWord, y + view.lineHeight},
             kDtLeft | kDtVCenter);
        // The word's room ends at side + legendWord, which leaves four pixels before the next
        // square.
        x += side + view.legendWord + 4;
    }
}

}  // namespace kelvo
