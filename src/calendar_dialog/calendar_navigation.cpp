// The calendar dialog's navigation.
//
// Every step sets the shown month, day and year and then makes the shown date
// again from its AbsoluteDay (SetShownDay), so the derived fields never drift
// from the date. The month and year steps themselves come from the calendar
// library (calendar_month.h).
#include "calendar_dialog/calendar_navigation.h"

#include <algorithm>
#include <optional>

#include "calendar/calendar_month.h"
#include "calendar_dialog/calendar_drawing.h"

namespace kelvo {
namespace {

// Both ends count as inside. Callers test the year they are about to show, not the one on display,
// because SetShownDay accepts a start day of any year.
bool InCalendarYears(int32_t year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}

// The year a step lands in. Steps within the calendar's years do not leave
// them; from a year outside them (the main window can show such days) every
// step lands in the nearest of them instead of doing nothing.
int32_t LandingYear(int32_t shownYear, int32_t stepYear) {
    if (!InCalendarYears(shownYear))
        return std::clamp(stepYear, kFirstCalendarYear, kLastCalendarYear);
    return stepYear;
}

// All four edges belong to the button. Where two cells share an edge, the scan in HitMonthButton
// gives the press to the lower slot.
bool Inside(const MonthButton& b, int32_t x, int32_t y) {
    return b.left <= x && x <= b.right && b.top <= y && y <= b.bottom;
}

}  // namespace

void SetShownDay(CalendarState& state, AbsoluteDay day, ShownDayChange change) {
    const bool opening = change == ShownDayChange::Opening;
    bool kindChanged = false;
    if (day == 0) {
        const DateTriple today = LocalDate();
        day = AbsoluteFromGregorian(today.month, today.day, today.year);
        kindChanged = true;  // the previous leap flag counts as different from any
    }
    state.shownAbsoluteDay = day;
    const DateTriple shown = HebrewFromAbsolute(day);
    state.shownMonth = shown.month;
    state.shownDay = shown.day;
    state.shownYear = shown.year;
    // Needs shownDay from the conversion above: the pair of AbsoluteDay and day of the month is
    // what places day 1 in its week.
    state.firstWeekday = static_cast<uint8_t>(FirstWeekdayOfMonth(day, state.shownDay));
    const uint8_t leapFlag = HebrewLeapYear(state.shownYear) ? 1 : 0;
    // Compared before leapFlag is overwritten below; afterwards a change of year kind could no
    // longer be seen.
    kindChanged = kindChanged || leapFlag != state.leapFlag;
    state.leapFlag = leapFlag;
    // Opening counts as a change of its own. A zeroed record has leapFlag 0 and an empty button
    // table, so a start day in a common year would otherwise find no difference and leave the
    // table empty.
    if (kindChanged || opening) {
        InstallMonthVariant(state, leapFlag);
        state.redrawFlags |= kRedrawMonthButtons;
        if (opening) {
            state.selectedMonth = state.shownMonth;
            state.selectedDay = state.shownDay;
            state.selectedYear = state.shownYear;
        }
        if (leapFlag) state.redrawFlags |= kRedrawLeapSeam;
    }
    state.monthLength =
        static_cast<uint8_t>(LastDayOfHebrewMonth(state.shownMonth, state.shownYear));
}

void ApplyShownDate(CalendarState& state) {
    // The day has to fit the month before the conversion below, since a 30th in a 29-day month
    // names no real date.
    state.shownDay = DayInMonth(state.shownDay, state.shownMonth, state.shownYear);
    SetShownDay(state, AbsoluteFromHebrew(state.shownMonth, state.shownDay, state.shownYear),
                ShownDayChange::Step);
    // SetShownDay flags the buttons only when the year kind changes. A plain month step needs them
    // too, or the previous month's button would stay inverted beside the new one.
    state.redrawFlags |= kRedrawMonthButtons;
    RedrawCalendar(state);
}

void CalendarKey(CalendarState& state, int virtualKey) {
    const HebrewMonth shown{state.shownMonth, state.shownYear};
    std::optional<int32_t> month;
    std::optional<int32_t> year;
    switch (virtualKey) {
        case kVkPrior:
            year = shown.year - 1;
            break;
        case kVkNext:
            year = shown.year + 1;
            break;
        case kVkEnd:
            month = 12 + state.leapFlag;
            break;
        case kVkHome:
            month = 1;
            break;
        case kVkLeft:
        case kVkUp:
        case kVkRight:
        case kVkDown: {
            const bool back = virtualKey == kVkLeft || virtualKey == kVkUp;
            const HebrewMonth to = back ? PreviousHebrewMonth(shown) : NextHebrewMonth(shown);
            month = to.month;
            if (to.year != shown.year) year = to.year;
            break;
        }
        default:
            return;
    }
    // Going past the first or the last year does nothing, not even the month step.
    if (const int32_t landing = LandingYear(shown.year, year.value_or(shown.year));
        landing != shown.year)
        year = landing;
    if (InCalendarYears(year.value_or(shown.year))) {
        if (month) state.shownMonth = *month;
        if (year) {
            state.shownYear = *year;
            state.shownMonth = MonthInYear(state.shownMonth, state.shownYear);
            state.redrawFlags |= kRedrawMonthButtons | kRedrawYearRow;
        }
        if (month || year) ApplyShownDate(state);
    }
    if (state.redrawFlags & (kRedrawMonthButtons | kRedrawYearRow)) RedrawCalendar(state);
}

int32_t HitMonthButton(CalendarState& state, int32_t x, int32_t y) {
    int32_t month = 0;
    for (int slot = 1; slot < kMonthButtonSlots && state.monthButtons[slot].name; ++slot) {
        if (Inside(state.monthButtons[slot], x, y)) {
            month = slot;
            break;
        }
    }
    if (month == 0) return 0;
    if (!InCalendarYears(state.shownYear)) {
        // Any button takes a calendar outside its years to that month of the nearest year.
        state.shownYear = LandingYear(state.shownYear, state.shownYear);
        state.shownMonth = MonthInYear(month, state.shownYear);
        state.redrawFlags |= kRedrawYearRow;
        ApplyShownDate(state);
    } else if (month != state.shownMonth) {
        state.shownMonth = month;
        ApplyShownDate(state);
    }
    return month;
}

int32_t HitYearArrow(CalendarState& state, int32_t x, int32_t y) {
    if (y < state.yearTop || y > state.yearTop + state.yearHeight) return 0;
    int32_t year = state.shownYear;
    if (state.prevArrowLeft <= x && x <= state.prevArrowLeft + state.arrowWidth) {
        --year;
    } else if (state.nextArrowLeft <= x && x <= state.nextArrowLeft + state.arrowWidth) {
        ++year;
    } else {
        return 0;
    }
    const bool outside = !InCalendarYears(state.shownYear);
    year = LandingYear(state.shownYear, year);
    if (!InCalendarYears(year)) return 1;
    state.shownYear = year;
    // A year next to a leap year is never one itself, so Adar II becomes Adar.
    if (state.shownMonth == 13 && (!outside || !HebrewLeapYear(year))) {
        state.shownMonth = 12;
    } else {
        state.shownDay = DayInMonth(state.shownDay, state.shownMonth, state.shownYear);
    }
    SetShownDay(state, AbsoluteFromHebrew(state.shownMonth, state.shownDay, state.shownYear),
                ShownDayChange::Step);
    state.redrawFlags |= kRedrawMonthButtons | kRedrawYearRow;
    RedrawCalendar(state);
    return 1;
}

int32_t HitDayCell(CalendarState& state, int32_t x, int32_t y) {
    const int32_t dx = x - state.gridLeft;
    const int32_t dy = y - (state.gridTop + state.cellHeight);  // from the first week row
    // The cell sizes are tested first because the day formula below divides by them.
    if (state.cellWidth <= 0 || state.cellHeight <= 0 || dx < 0 || dx >= 7 * state.cellWidth ||
        dy < 0 || dy > state.weekRows * state.cellHeight) {
        return 0;
    }
    // Column plus seven per row, shifted so that day 1 falls on its weekday. With cells 20 by 16,
    // firstWeekday 3, dx 65 and dy 20, the column is 3 and the row 1, giving 3 + 7 - 3 + 1 = 8.
    // Blank cells before day 1 come out below 1.
    const int32_t day = dx / state.cellWidth + 7 * (dy / state.cellHeight) - state.firstWeekday + 1;
    if (day < 1 || day > state.monthLength) return 0;
    // A month at either end of the arithmetic's range may hold days outside it.
    const AbsoluteDay absolute = state.shownAbsoluteDay + (day - state.shownDay);
    if (absolute < 1 || absolute > kLastAbsoluteDay) return 0;
    state.shownAbsoluteDay = absolute;
    DrawDayCell(state, state.shownDay, DayCellLook::Normal);
    DrawDayCell(state, day, DayCellLook::Highlighted);
    state.selectedMonth = state.shownMonth;
    state.selectedDay = day;
    state.selectedYear = state.shownYear;
    state.shownDay = day;
    return day;
}

int32_t CalendarClick(CalendarState& state, int32_t x, int32_t y) {
    if (HitMonthButton(state, x, y) != 0) return 0;
    if (HitYearArrow(state, x, y) != 0) return 0;
    return HitDayCell(state, x, y);
}

void DismissCalendar(CalendarState& state) {
    // Only the result is cleared; the shown and selected dates stay. As a result 0 means no
    // choice, whereas SetShownDay takes 0 for today, so it must not be passed back as a start day
    // meant to be kept.
    state.shownAbsoluteDay = 0;
}

}  // namespace kelvo
