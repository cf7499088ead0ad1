// The current day and the lesson schedule.
//
// A Hebrew date reads the lesson of its month and day; months 8 and 9 of 29 days
// read an extra slot (day 31) that holds the 29th and the 30th together. The
// leap-year schedule follows a year that runs from 19 Kislev to 18 Kislev of the
// next Hebrew year, so up to 18 Kislev the previous year's leap status decides.
#include "calendar/day_state.h"

#include <algorithm>
#include <cstdio>

namespace kelvo {
namespace {

constexpr const char* kCommonMonthNames[13] = {nullptr, "Nisan",  "Iyyar",   "Sivan",    "Tamuz",
                                               "Av",    "Elul",   "Tishrei", "Cheshvan", "Kislev",
                                               "Tevet", "Shevat", "Adar"};
constexpr const char* kLeapMonthNames[14] = {nullptr, "Nisan",  "Iyyar",   "Sivan",    "Tamuz",
                                             "Av",    "Elul",   "Tishrei", "Cheshvan", "Kislev",
                                             "Tevet", "Shevat", "Adar I",  "Adar II"};

// Every lesson that some day reads comes round again within 20 years; a wider
// window keeps the search for a lesson's day safe without making it unbounded.
constexpr int32_t kLessonSearchYears = 60;

// (7y - 6) mod 19 < 7 is the leap status of year y - 1.
bool PreviousYearIsLeap(int32_t year) {
    return (7 * year - 6) % 19 < 7;
}

// The Hebrew year to search lessons from: the current one, or today's when no
// usable day is current (the search then stays within the calendar's range).
int32_t SearchStartYear(int32_t year) {
    if (year >= 1 && year <= kLastHebrewYear - kLessonSearchYears - 4) {
        return year;
    }
    const DateTriple today = LocalDate();
    const AbsoluteDay day = std::clamp(AbsoluteFromGregorian(today.month, today.day, today.year),
                                       AbsoluteDay{1}, kLastAbsoluteDay);
    return HebrewFromAbsolute(day).year;
}

// The date of Hebrew year `year` that reads the lesson (its extra slot is read on
// the 29th of a 29-day Cheshvan or Kislev), or day 0 when no day of that year does.
DateTriple DayReadingIn(LessonId lesson, int32_t year) {
    DateTriple date{MonthOfLesson(lesson), DayOfLesson(lesson), year};
    if (date.day == kExtraSlotDay) {
        date.day = 29;
    }
    const bool exists = date.month >= 1 && date.month <= LastMonthOfHebrewYear(year) &&
                        date.day >= 1 && date.day <= LastDayOfHebrewMonth(date.month, year);
    if (!exists || LessonOfHebrewDate(date) != lesson) {
        return {};
    }
    return date;
}

}  // namespace

bool UsesLeapSchedule(const DateTriple& hebrewDate) {
    if (hebrewDate.month == 7 || hebrewDate.month == 8 ||
        (hebrewDate.month == 9 && hebrewDate.day <= 18)) {
        return PreviousYearIsLeap(hebrewDate.year);
    }
    return HebrewLeapYear(hebrewDate.year);
}

const char* HebrewMonthName(int32_t month, int32_t year) {
    if (month < 1 || month > LastMonthOfHebrewYear(year)) return nullptr;
    return HebrewLeapYear(year) ? kLeapMonthNames[month] : kCommonMonthNames[month];
}

int32_t FormatHebrewDate(const DateTriple& hebrewDate, char* out) {
    const char* name = HebrewMonthName(hebrewDate.month, hebrewDate.year);
    if (name == nullptr) {
        return 0;
    }
    // At most 11 + 1 + 8 + 2 + 11 characters, well within the capacity.
    const int written =
        std::snprintf(out, kCaptionCapacity, "%d %s, %d", static_cast<int>(hebrewDate.day), name,
                      static_cast<int>(hebrewDate.year));
    return std::clamp(written, 0, kCaptionCapacity - 1);
}

LessonId LessonOfHebrewDate(const DateTriple& hebrewDate) {
    int day = hebrewDate.day;
    if (hebrewDate.day == 29 && (hebrewDate.month == 8 || hebrewDate.month == 9) &&
        LastDayOfHebrewMonth(hebrewDate.month, hebrewDate.year) == 29) {
        day = kExtraSlotDay;
    }
    return ComposeLessonId(hebrewDate.month, day, UsesLeapSchedule(hebrewDate));
}

void SelectDay(DayState& state, bool& chosenDay, AbsoluteDay day, ForceDay forceDay) {
    const bool force = forceDay == ForceDay::Yes;
    if (day == 0 && chosenDay && !force) {
        return;
    }
    if (day != 0) {
        chosenDay = true;
    } else {
        const DateTriple today = LocalDate();
        day = AbsoluteFromGregorian(today.month, today.day, today.year);
        chosenDay = false;
    }
    // Stepping past either end of the calendar's range stays at that end.
    day = std::clamp(day, AbsoluteDay{1}, kLastAbsoluteDay);
    if (day == state.currentDay) {
        return;
    }
    if (!force) {
        state.savedFirstLine = 0;
    }
    state.currentDay = day;
    state.hebrewDate = HebrewFromAbsolute(day);
    state.captionLength = FormatHebrewDate(state.hebrewDate, state.caption);
    if (state.captionLength == 0) {
        state.caption[0] = '\0';
    }
    state.lesson = LessonOfHebrewDate(state.hebrewDate);
}

AbsoluteDay DateOfLesson(const DayState& state, LessonId lesson) {
    DateTriple date{MonthOfLesson(lesson), DayOfLessonLow5(lesson),
                    SearchStartYear(state.hebrewDate.year)};
    const LessonId wantedLesson = FieldsOfLesson(lesson);
    for (int32_t step = 0; step < kLessonSearchYears; ++step) {
        const DateTriple candidate = DayReadingIn(wantedLesson, date.year + step);
        if (candidate.day != 0) {
            return AbsoluteFromHebrew(candidate.month, candidate.day, candidate.year);
        }
    }
    // No year reads this lesson (no schedule holds it): the first year of the
    // wanted schedule gives its date by plain arithmetic. Leap years are never
    // adjacent and never more than three years apart, so either schedule turns
    // up within three steps.
    const bool wanted = IsLeapScheduleLesson(lesson);
    while (UsesLeapSchedule(date) != wanted) {
        ++date.year;
    }
    return AbsoluteFromHebrew(date.month, date.day, date.year);
}

}  // namespace kelvo
