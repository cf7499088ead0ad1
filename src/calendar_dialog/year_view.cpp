// The heat map's geometry and drawing. Day i of the year sits in column
// (firstWeekday + i) / 7 and row (firstWeekday + i) % 7.
#include "calendar_dialog/year_view.h"

#include <string_view>

#include "calendar/day_state.h"

namespace kelvo {
namespace {

constexpr ColorRef kReadFill = 0x00207000;
constexpr ColorRef kMissedLine = 0x000000C0;
constexpr ColorRef kMissedFill = 0x00D8D8F8;
constexpr ColorRef kFutureFill = 0x00E4E4E4;
constexpr ColorRef kTodayLine = 0x00C05000;
constexpr ColorRef kInk = 0x00000000;

constexpr int32_t kTitleHeight = 20;
constexpr int32_t kMonthRowHeight = 16;
constexpr int32_t kSummaryHeight = 44;
constexpr int32_t kMargin = 8;
constexpr char kWeekdayLetters[] = "SMTWTFS";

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

void Outline(Canvas& dc, const Rect& r, int32_t thickness, ColorRef color) {
    Fill(dc, {r.left, r.top, r.right, r.top + thickness}, color);
    Fill(dc, {r.left, r.bottom - thickness, r.right, r.bottom}, color);
    Fill(dc, {r.left, r.top, r.left + thickness, r.bottom}, color);
    Fill(dc, {r.right - thickness, r.top, r.right, r.bottom}, color);
}

}  // namespace

YearView MakeYearView(int32_t year, AbsoluteDay today, const MarksLookup& lookup) {
    YearView view;
    view.year = year;
    view.today = today;
    view.firstDay = FirstDayOfHebrewYear(year);
    view.firstWeekday = ((view.firstDay % 7) + 7) % 7;  // AbsoluteDay 7 is a Sunday
    const int32_t days = DaysInHebrewYear(year);
    view.weeks = (view.firstWeekday + days + 6) / 7;  // [51, 56]
    const YearMarks* marks = lookup ? lookup(year) : nullptr;
    view.marks = marks ? *marks : EmptyYearMarks(year);
    view.progress = SummarizeYear(lookup, year, today);
    view.gridTop = kTitleHeight + kMonthRowHeight + 4;
    view.width = view.gridLeft + view.weeks * view.pitch + kMargin;
    view.height = view.gridTop + 7 * view.pitch + kSummaryHeight;
    return view;
}

Rect YearViewSquare(const YearView& view, int32_t dayOfYear) {
    const int32_t slot = view.firstWeekday + dayOfYear;
    const int32_t x = view.gridLeft + (slot / 7) * view.pitch;
    const int32_t y = view.gridTop + (slot % 7) * view.pitch;
    return {x, y, x + view.square, y + view.square};
}

AbsoluteDay YearViewDayAt(const YearView& view, int32_t x, int32_t y) {
    const int32_t dx = x - view.gridLeft;
    const int32_t dy = y - view.gridTop;
    if (dx < 0 || dy < 0 || dx >= view.weeks * view.pitch || dy >= 7 * view.pitch) return 0;
    if (dx % view.pitch >= view.square || dy % view.pitch >= view.square) return 0;
    const int32_t index = (dx / view.pitch) * 7 + dy / view.pitch - view.firstWeekday;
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

void DrawYearView(Canvas& dc, const YearView& view) {
    CanvasStateSaver saved(dc);
    dc.FillRect({0, 0, view.width, view.height}, dc.GetStockBrush(kWhiteBrush));
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(kInk);
    Text(dc, "Hebrew year " + std::to_string(view.year), {kMargin, 2, view.width, kTitleHeight},
         kDtLeft | kDtVCenter);

    // The months above the week of their first day.
    int32_t index = 0;
    for (const int32_t month : MonthsInYearOrder(view.year)) {
        const Rect first = YearViewSquare(view, index);
        const char* name = HebrewMonthName(month, view.year);
        Text(
            dc, name ? name : "",
            {first.left, kTitleHeight, first.left + 5 * view.pitch, kTitleHeight + kMonthRowHeight},
            kDtLeft | kDtBottom);
        index += LastDayOfHebrewMonth(month, view.year);
    }
    for (int32_t row = 0; row < 7; row += 1) {
        const int32_t y = view.gridTop + row * view.pitch;
        Text(dc, std::string_view(kWeekdayLetters + row, 1),
             {kMargin, y - 1, view.gridLeft - 2, y + view.square + 1}, kDtLeft | kDtVCenter);
    }

    for (int32_t i = 0; i < view.marks.days; ++i) {
        const Rect r = YearViewSquare(view, i);
        const AbsoluteDay day = view.firstDay + i;
        if (IsMarked(view.marks, i)) {
            Fill(dc, r, kReadFill);
        } else if (day < view.today) {
            Fill(dc, r, kMissedFill);
            Outline(dc, r, 1, kMissedLine);
        } else {
            Fill(dc, r, kFutureFill);
        }
        if (day == view.today) {
            Outline(dc, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 2, kTodayLine);
        }
    }

    const int32_t below = view.gridTop + 7 * view.pitch + 4;
    Text(dc, YearViewSummary(view), {kMargin, below, view.width - kMargin, below + 18},
         kDtLeft | kDtVCenter);
    // The legend: each mark's square and its word.
    int32_t x = kMargin;
    const int32_t y = below + 22;
    const struct {
        const char* word;
        int kind;
    } legend[] = {{"read", 0}, {"missed", 1}, {"to come", 2}, {"today", 3}};
    for (const auto& item : legend) {
        const Rect r{x, y + 3, x + view.square, y + 3 + view.square};
        switch (item.kind) {
            case 0:
                Fill(dc, r, kReadFill);
                break;
            case 1:
                Fill(dc, r, kMissedFill);
                Outline(dc, r, 1, kMissedLine);
                break;
            case 2:
                Fill(dc, r, kFutureFill);
                break;
            default:
                Fill(dc, r, kFutureFill);
                Outline(dc, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 2, kTodayLine);
                break;
        }
        Text(dc, item.word, {x + view.square + 4, y, x + view.square + 80, y + 18},
             kDtLeft | kDtVCenter);
        x += view.square + 84;
    }
}

}  // namespace kelvo
