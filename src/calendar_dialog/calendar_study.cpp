// The study calendar's drawing and focus. Marks sit in the top-left corner of
// a cell, the civil day in its bottom-right corner, both inside the cell's
// border lines; the focus is a dotted outline three pixels inside them.
#include "calendar_dialog/calendar_study.h"

#include <algorithm>
#include <string_view>

#include "calendar/calendar_month.h"
#include "calendar/day_state.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"

namespace kelvo {
namespace {

// Indexed by WeekdayOf, where 0 is Sunday, so the order of the names must not change.
constexpr const char* kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kCivilMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

// Each byte becomes one UTF-16 unit of the same value. The step through uint8_t matters where char
// is signed: byte 0xE9 gives 0x00E9, while a direct cast would sign-extend it to 0xFFE9.
std::u16string Widen(std::string_view text) {
    std::u16string wide;
    for (const char c : text) wide += static_cast<char16_t>(static_cast<uint8_t>(c));
    return wide;
}

void Fill(Canvas& dc, const Rect& r, ColorRef color) {
    OwnedBrush brush(dc, dc.CreateSolidBrush(color));
    dc.FillRect(r, brush.get());
}

// A frame `thickness` pixels wide along the inside of r.
void Frame(Canvas& dc, const Rect& r, int32_t thickness, ColorRef color) {
    OwnedBrush brush(dc, dc.CreateSolidBrush(color));
    dc.FillRect({r.left, r.top, r.right, r.top + thickness}, brush.get());
    dc.FillRect({r.left, r.bottom - thickness, r.right, r.bottom}, brush.get());
    dc.FillRect({r.left, r.top, r.left + thickness, r.bottom}, brush.get());
    dc.FillRect({r.right - thickness, r.top, r.right, r.bottom}, brush.get());
}

// Every other pixel along the inside of r.
void DottedFrame(Canvas& dc, const Rect& r, ColorRef color) {
    OwnedBrush brush(dc, dc.CreateSolidBrush(color));
    for (int32_t x = r.left; x < r.right; x += 2) {
        dc.FillRect({x, r.top, x + 1, r.top + 1}, brush.get());
        dc.FillRect({x, r.bottom - 1, x + 1, r.bottom}, brush.get());
    }
    for (int32_t y = r.top; y < r.bottom; y += 2) {
        dc.FillRect({r.left, y, r.left + 1, y + 1}, brush.get());
        dc.FillRect({r.right - 1, y, r.right, y + 1}, brush.get());
    }
}

// Counts from the shown date, so shownAbsoluteDay and shownDay must describe the same day. With
// day 10 shown, day 3 is shownAbsoluteDay - 7.
AbsoluteDay DayOfShownMonth(const CalendarState& state, int32_t day) {
    return state.shownAbsoluteDay + (day - state.shownDay);
}

std::string CivilDate(AbsoluteDay day) {
    const DateTriple g = GregorianFromAbsolute(day);
    return std::to_string(g.day) + " " + kCivilMonths[g.month - 1] + " " + std::to_string(g.year);
}

}  // namespace

// Reading wins over the date, so a day read late or ahead of time is still Read. Today and later
// days are None until read; without an isRead callback every day before today is Missed.
DayMark DayMarkOf(const CalendarStudy& study, AbsoluteDay day) {
    if (study.isRead && study.isRead(day)) return DayMark::Read;
    return day < study.today ? DayMark::Missed : DayMark::None;
}

void CreateStudyFont(CalendarState& state, Canvas& dc) {
    LogFont small;
    // Two fifths of the cell height but at least 8: a 30-pixel cell gives 12, a 15-pixel cell
    // gives 8 instead of 6. The layout must have set cellHeight before this.
    small.height = std::max(8, state.cellHeight * 2 / 5);
    state.studyFont = dc.CreateFontIndirect(small);
}

void DeleteStudyFont(CalendarState& state, Canvas& dc) {
    if (state.studyFont) dc.DeleteFont(state.studyFont);
    // Cleared so that a second call does nothing and no later drawing selects the deleted font.
    state.studyFont = nullptr;
}

// Adds to a cell that is already painted and does not fill its background, so it has to run after
// the cell's own drawing. The order inside counts too: the focus outline comes last because it
// shares pixels with the mark's top and left edges.
void DrawStudyDayCell(CalendarState& state, int32_t day, bool inverted) {
    Canvas* dc = state.dc;
    if (!dc || !state.study || day < 1 || day > state.monthLength) return;
    const CalendarStudy& study = *state.study;
    const AbsoluteDay absolute = DayOfShownMonth(state, day);
    const Rect cell = DayCellInside(state, day);
    CanvasStateSaver saved(*dc);
    // The palette's marks; on a highlighted cell all in its text colour.
    const ColorPalette& colors = dc->Colors();
    const auto ink = [&](ColorRef color) { return inverted ? colors.cellMarkText : color; };

    // Two pixels wide, which leaves one free pixel before the mark that starts three pixels in.
    if (absolute == study.today) Frame(*dc, cell, 2, ink(colors.studyToday));
    const int32_t size = std::max(4, state.cellHeight / 4);  // the mark's side
    const Rect mark{cell.left + 3, cell.top + 3, cell.left + 3 + size, cell.top + 3 + size};
    switch (DayMarkOf(study, absolute)) {
        case DayMark::Read:
            Fill(*dc, mark, ink(colors.studyRead));
            break;
        case DayMark::Missed:
            Frame(*dc, mark, 1, ink(colors.studyMissed));
            break;
        case DayMark::None:
            break;
    }

    dc->SelectFont(state.studyFont);
    // An opaque background would wipe out what the cell already shows behind the small digits.
    dc->SetBkMode(BkMode::Transparent);
    dc->SetTextColor(ink(colors.studyText));
    const std::u16string civil = Widen(std::to_string(GregorianFromAbsolute(absolute).day));
    dc->DrawText(civil.data(), static_cast<int32_t>(civil.size()),
                 {cell.left + 2, cell.top + 2, cell.right - 3, cell.bottom - 1},
                 kDtRight | kDtBottom | kDtSingleLine | kDtNoPrefix);

    // The focus is the shown day, which can differ from the selected day that is drawn inverted.
    if (day == state.shownDay) {
        DottedFrame(*dc, {cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3},
                    ink(colors.cellText));
    }
}

void DrawCalendarFoot(CalendarState& state) {
    Canvas* dc = state.dc;
    if (!dc || !state.study || state.footRect.height() <= 0) return;
    // The whole line is cleared first, since the text is drawn transparently and a shorter one
    // would leave the end of the previous one visible.
    dc->FillRect(state.footRect, state.faceBrush);
    // The day under the pointer takes precedence; with hoverDay 0 the line falls back to the
    // focused day.
    const int32_t day = state.hoverDay != 0 ? state.hoverDay : state.shownDay;
    const std::u16string text = Widen(FootText(state, DayOfShownMonth(state, day)));
    CanvasStateSaver saved(*dc);
    dc->SetBkMode(BkMode::Transparent);
    // On the dialog's face, whatever colour the style gives it (black in Light).
    const ColorRef face = state.faceBrush ? state.faceBrush->color : dc->Colors().window;
    dc->SetTextColor(WithContrast(dc->Colors().windowText, face, 4.5));
    const Rect& r = state.footRect;
    dc->DrawText(text.data(), static_cast<int32_t>(text.size()),
                 {r.left + 4, r.top, r.right - 4, r.bottom},
                 kDtLeft | kDtVCenter | kDtSingleLine | kDtNoPrefix);
}

// Gives for example "Tuesday 1 Nisan 5784, 9 April 2024". The "?" stands in for a null month name,
// which must not be appended to a std::string.
std::string DayLongName(AbsoluteDay day) {
    const DateTriple h = HebrewFromAbsolute(day);
    const char* month = HebrewMonthName(h.month, h.year);
    return std::string(kWeekdays[WeekdayOf(day)]) + " " + std::to_string(h.day) + " " +
           (month ? month : "?") + " " + std::to_string(h.year) + ", " + CivilDate(day);
}

std::string FootText(const CalendarState& state, AbsoluteDay day) {
    const std::string civil = std::string(kWeekdays[WeekdayOf(day)]) + " " + CivilDate(day);
    std::string title;
    if (state.study && state.study->lessonTitle) title = state.study->lessonTitle(day);
    // A day without a lesson title, or a study without the callback, shows the civil date alone.
    return title.empty() ? civil : title + " - " + civil;
}

// The same hit test as HitDayCell, but it changes nothing and draws nothing, so it suits pointer
// movement. The header row takes up the first cellHeight below gridTop.
int32_t DayAtPoint(const CalendarState& state, int32_t x, int32_t y) {
    const int32_t dx = x - state.gridLeft;
    const int32_t dy = y - (state.gridTop + state.cellHeight);
    if (state.cellWidth <= 0 || state.cellHeight <= 0) return 0;
    // Negative offsets must be refused before the division, which rounds toward zero and would put
    // a point just left of the grid into column 0.
    if (dx < 0 || dx >= 7 * state.cellWidth || dy < 0 || dy > state.weekRows * state.cellHeight) {
        return 0;
    }
    // With day 1 on a Tuesday (firstWeekday 2), column 2 of the first row gives 2 + 0 - 2 + 1 = 1,
    // and column 0 of the second row gives 0 + 7 - 2 + 1 = 6. Blank cells before day 1 come out
    // below 1 and those after the month above monthLength.
    const int32_t day = dx / state.cellWidth + 7 * (dy / state.cellHeight) - state.firstWeekday + 1;
    return day >= 1 && day <= state.monthLength ? day : 0;
}

// Steps in absolute days, so month and year boundaries need no special handling. Returns false
// with the state untouched when the step would leave the calendar's years from inside them.
bool MoveCalendarFocus(CalendarState& state, int32_t days) {
    AbsoluteDay target = state.shownAbsoluteDay + days;
    if (target < 1) return false;
    DateTriple h = HebrewFromAbsolute(target);
    if (h.year < kFirstCalendarYear || h.year > kLastCalendarYear) {
        // Opened outside the years: any step goes to the nearest day inside.
        const bool inside =
            state.shownYear >= kFirstCalendarYear && state.shownYear <= kLastCalendarYear;
        if (inside) return false;
        // Months count from Nisan, so a Hebrew year runs from 1 Tishrei (month 7) to 29 Elul
        // (month 6).
        h = h.year < kFirstCalendarYear ? DateTriple{7, 1, kFirstCalendarYear}
                                        : DateTriple{6, 29, kLastCalendarYear};
        target = AbsoluteFromHebrew(h.month, h.day, h.year);
    }
    // Must be flagged before ApplyShownDate, which redraws at once and itself adds only the month
    // buttons. The comparison needs the old shownYear, so it also precedes the assignments.
    if (h.year != state.shownYear) state.redrawFlags |= kRedrawYearRow;
    state.shownMonth = h.month;
    state.shownDay = h.day;
    state.shownYear = h.year;
    // The number belonged to the month shown before; kept, it would name another day and hide the
    // new focus in the foot line.
    state.hoverDay = 0;
    ApplyShownDate(state);
    return true;
}

AbsoluteDay PickShownDay(CalendarState& state) {
    // DrawDayCell takes a day number of the shown month, so the old highlight is removed only when
    // its month is on screen. This must happen before the selected fields are overwritten.
    if (state.selectedYear == state.shownYear && state.selectedMonth == state.shownMonth) {
        DrawDayCell(state, state.selectedDay, DayCellLook::Normal);
    }
    state.selectedMonth = state.shownMonth;
    state.selectedDay = state.shownDay;
    state.selectedYear = state.shownYear;
    DrawDayCell(state, state.shownDay, DayCellLook::Highlighted);
    return state.shownAbsoluteDay;
}

// Pick is only reported; the state stays as it is, and the selection itself is made by
// PickShownDay.
StudyKey StudyCalendarKey(CalendarState& state, int virtualKey, bool control) {
    switch (virtualKey) {
        case kVkReturn:
        case kVkSpace:
            return StudyKey::Pick;
        case kVkLeft:
        case kVkRight:
        case kVkUp:
        case kVkDown:
            if (control) {
                CalendarKey(state, virtualKey);
            } else {
                // Each grid row is a week, so seven days move the focus one row up or down in the
                // same column.
                const int32_t step = virtualKey == kVkLeft    ? -1
                                     : virtualKey == kVkRight ? 1
                                     : virtualKey == kVkUp    ? -7
                                                              : 7;
                // The result is dropped on purpose of the return value below: a refused step at
                // the end of the range still counts as Handled.
                MoveCalendarFocus(state, step);
            }
            return StudyKey::Handled;
        case kVkPrior:
        case kVkNext:
        case kVkHome:
        case kVkEnd:
            CalendarKey(state, virtualKey);
            return StudyKey::Handled;
        default:
            return StudyKey::Ignored;
    }
}

// Repeated moves within one cell return early, so the foot line is repainted only when the day
// changes. Passing 0 brings back the focused day's text.
void HoverCalendarDay(CalendarState& state, int32_t day) {
    if (day == state.hoverDay) return;
    state.hoverDay = day;
    DrawCalendarFoot(state);
}

}  // namespace kelvo
