// The schedule as an iCalendar file: one all-day event per day, the lesson's
// title as its summary, the Hebrew date and the lesson's first verse as its
// description. The iCalendar writer (libical) builds, escapes and folds every
// line; the events are written one at a time, so a range of any length needs little memory.
//
// Each event's UID is made from its date alone, so an export of the same day
// always gives the same UID and a calendar program that imports a later export
// updates the event instead of adding a second one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calendar/day_turn.h"
#include "calendar/hebrew_calendar.h"
#include "calendar/sun_times.h"
#include "calendar/utc_offsets.h"
#include "content/block_source.h"
#include "platform/ics/ics_writer.h"

namespace kelvo {

struct LessonCalendarOptions {
    // When the day begins. Under any rule but midnight each description also
    // tells the moment the day's lesson comes into force on the evening before,
    // in the zone given (which must then be set).
    DayStart start;
    GeoLocation location;
    const UtcOffsets* zone = nullptr;
    UnixSeconds stamp = 0;  // the DTSTAMP of every event: when the export was made
};

// Receives the file's text piece by piece; false stops the export (a failed
// write, or a cancelled one).
using CalendarSink = std::function<bool(std::string_view)>;
// Told the day about to be written; false cancels the export.
using CalendarProgress = std::function<bool(AbsoluteDay)>;

struct LessonCalendarResult {
    bool complete = false;  // the whole file reached the sink
    bool stopped = false;   // the sink or the progress stopped it
    std::string error;      // a lesson that cannot be fetched; empty otherwise
};

// The days an event can fall on: libical writes the dates of 0001-01-02 to
// 3000-12-31 (an event's end is the day after it), so 0001-01-02 to 3000-12-30.
struct CalendarDayRange {
    AbsoluteDay first = 0;
    AbsoluteDay last = 0;
};
CalendarDayRange CalendarDays();
// "the days from 0001-01-02 to 3000-12-30"
std::string CalendarDaysText();

// Writes the calendar for the days first..last (both included, first <= last,
// both within CalendarDays()), the lessons fetched from `book`, the lines made by
// writer.
LessonCalendarResult WriteLessonCalendar(const IcsWriter& writer, const BlockSource& book,
                                         AbsoluteDay first, AbsoluteDay last,
                                         const LessonCalendarOptions& options,
                                         const CalendarSink& sink,
                                         const CalendarProgress& progress = {});

// A day's lesson as the events and the daily reminder name it: its title (or
// "Lesson of" and the Hebrew date when it has none), the Hebrew date ("9 Tevet,
// 5787") and its first verse; or why the lesson cannot be fetched.
struct LessonDayText {
    std::string title;
    std::string hebrewDate;
    std::string firstVerse;
    std::string error;
};
LessonDayText DescribeLessonDay(const BlockSource& book, AbsoluteDay day);

// "20270101-lesson@kelvo": the UID of a day's event.
std::string LessonEventUid(AbsoluteDay day);

}  // namespace kelvo
