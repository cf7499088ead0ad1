// Whether a day's lesson differs from the one the other schedule gives the
// same Hebrew month and day, by the lessons' text in a book.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "content/block_source.h"

namespace kelvo {

enum class ScheduleDifference {
    Same,          // both schedules give the same text
    Differs,       // the other schedule's lesson has another text
    OtherHasNone,  // the other schedule has no lesson for the month and day
    Unknown,       // a lesson could not be fetched from the book
};

// For the day with this Hebrew date: its lesson against the other schedule's.
ScheduleDifference CompareSchedules(const BlockSource& source, const DateTriple& hebrewDate);

// Whether a difference is worth marking on the calendar: Differs or OtherHasNone.
inline bool SchedulesDiffer(ScheduleDifference difference) {
    return difference == ScheduleDifference::Differs ||
           difference == ScheduleDifference::OtherHasNone;
}

// CompareSchedules for every day of a Hebrew month, index 0 for day 1.
std::vector<ScheduleDifference> CompareSchedulesInMonth(const BlockSource& source, int32_t month,
                                                        int32_t year);

}  // namespace kelvo
