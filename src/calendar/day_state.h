// The current day and its lesson: the DayState record and the rules that map a
// Hebrew date to a LessonId and back. Both work on the record they are given;
// the reader keeps its one DayState with the rest of its state.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"
#include "calendar/lesson_id.h"

namespace kelvo {

inline constexpr int kCaptionCapacity = 44;  // 43 characters and a terminator

struct DayState {
    AbsoluteDay currentDay = 0;  // 0 until a day is selected or restored
    DateTriple hebrewDate;
    LessonId lesson = 0;
    char caption[kCaptionCapacity] = {};  // 8-bit text, zero-terminated
    int32_t captionLength = 0;
    uint16_t savedFirstLine = 0;
};

// Makes a day current in `state` (0 = today). chosenDay is the chosen-day bit
// of the reader's option word: read, and set or cleared as the day is picked or
// follows today. ForceDay::Yes selects even when the user picked a day and day is 0, and keeps
// the saved first line; ForceDay::No (as at start-up) leaves a picked day in
// place and starts a newly selected day at its top.
enum class ForceDay { No, Yes };
void SelectDay(DayState& state, bool& chosenDay, AbsoluteDay day, ForceDay forceDay);

// Whether a Hebrew date belongs to the leap-year schedule (its year runs from
// 19 Kislev to 18 Kislev).
bool UsesLeapSchedule(const DateTriple& hebrewDate);

// Writes "day Month, year" into out (at least kCaptionCapacity bytes) and returns
// the number of characters written, or 0 (writing nothing) for a month the year
// does not have.
int32_t FormatHebrewDate(const DateTriple& hebrewDate, char* out);

// The caption's name of a Hebrew month in a year ("Tevet", "Adar I"), or null
// for a month the year does not have.
const char* HebrewMonthName(int32_t month, int32_t year);

// The day, from the Hebrew year of state's date onward, whose lesson is the
// given one; ends for any LessonId. The state is only read.
AbsoluteDay DateOfLesson(const DayState& state, LessonId lesson);

// The LessonId that a Hebrew date reads (slot 31 and leap-schedule rules).
LessonId LessonOfHebrewDate(const DateTriple& hebrewDate);

}  // namespace kelvo
