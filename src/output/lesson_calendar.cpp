/*
 * Writes a range of days as an iCalendar file, handing the text to a sink piece by piece.
 * WriteLessonCalendar sends the calendar's opening lines, then one event per day, then the closing
 * line. For each day, DescribeLessonDay fetches the lesson and picks out its title, Hebrew date
 * and first verse, and TextOfDay makes the summary and description from them. An export that ends
 * early has already passed its first pieces to the sink, so the caller must look at the result's
 * complete flag before keeping the file.
 */
#include "output/lesson_calendar.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/utf8.h"

namespace kelvo {
namespace {

constexpr const char* kProductId = "-//Velmora//Kelvo//EN";

// Frees a component together with the properties added to it, so the properties need no owner of
// their own.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The book's text is 8-bit, one byte a character (Latin-1).
std::string Utf8FromBookText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

icaltimetype DateOf(AbsoluteDay day) {
    const DateTriple g = GregorianFromAbsolute(day);
    // A null date is marked as a date without a time, which is what makes the events all-day ones.
    icaltimetype t = icaltime_null_date();
    t.year = g.year;
    t.month = g.month;
    t.day = g.day;
    return t;
}

// The events' dates as the messages name them, "2026-12-18".
std::string DateText(AbsoluteDay day) {
    return IsoDateText(day);
}

// The rule in words: its stored name ("sunset"), or "minutes after sunset".
std::string RuleWord(DayStartRule rule) {
    if (rule == DayStartRule::MinutesAfterSunset) return "minutes after sunset";
    return DayStartText(DayStart{rule, 0});
}

// "The day begins on 2026-12-31 at 16:42 (sunset)." for a day that turns in
// the evening before.
std::string BeginningLine(AbsoluteDay day, const LessonCalendarOptions& options) {
    // The turn that follows day - 1 is the moment day begins, hence the step back by one.
    const DayTurn turn = TurnAfter(day - 1, options.location, options.start, *options.zone);
    const int64_t local = turn.at + options.zone->OffsetAt(turn.at);
    int64_t localDay = local / kSecondsPerDay;
    int64_t seconds = local % kSecondsPerDay;
    // Division in C++ rounds toward zero, so a local time before 1970 leaves a negative remainder.
    // A local value of -3600 gives day 0 and -3600 seconds, which becomes day -1 at 23:00.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --localDay;
    }
    char time[8];
    // Seconds are cut off, not rounded: 60120 and 60179 both give 16:42.
    std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60));
    return "The day begins on " + DateText(static_cast<AbsoluteDay>(localDay + kUnixEpochDay)) +
           " at " + time + " (" + RuleWord(turn.rule) + ").";
}

struct DayText {
    std::string summary;
    std::string description;
    std::string error;
};

DayText TextOfDay(const BlockSource& book, AbsoluteDay day, const LessonCalendarOptions& options) {
    LessonDayText lesson = DescribeLessonDay(book, day);
    DayText out;
    if (!lesson.error.empty()) {
        out.error = std::move(lesson.error);
        return out;
    }
    out.summary = std::move(lesson.title);
    out.description = lesson.hebrewDate;
    if (!lesson.firstVerse.empty()) out.description += "\n" + lesson.firstVerse;
    // BeginningLine dereferences the zone, so without one the line is left out.
    if (options.start.rule != DayStartRule::Midnight && options.zone != nullptr) {
        out.description += "\n" + BeginningLine(day, options);
    }
    return out;
}

// The text libical gives for a component, or nothing when it gives none.
std::string TextOfComponent(icalcomponent* component) {
    // The _r form returns a string that the caller owns, so it is copied and then freed here.
    char* text = icalcomponent_as_ical_string_r(component);
    if (text == nullptr) return {};
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

// Selects the day in a fresh DayState, which gives the lesson's id and the Hebrew caption, then
// fetches that lesson and reads it. On failure only error is set. The titles and the walker read
// from content, so what is kept is converted into strings of its own before content is released.
LessonDayText DescribeLessonDay(const BlockSource& book, AbsoluteDay day) {
    DayState state;
    bool chosen = false;
    SelectDay(state, chosen, day, ForceDay::Yes);
    LessonDayText out;
    int32_t error = 0;
    const ContentBuffer content = FetchContent(book, state.lesson, &error);
    if (!content) {
        char text[96];
        std::snprintf(text, sizeof text, "cannot fetch lesson 0x%04X of %s: %s",
                      static_cast<unsigned>(state.lesson), DateText(day).c_str(),
                      ContentErrorText(error));
        out.error = text;
        return out;
    }
    out.hebrewDate.assign(state.caption, static_cast<size_t>(state.captionLength));
    const TitleRecords titles = FindTitleRecords(content.span());
    // A title record with empty text counts as no title, so the summary falls back to a form like
    // "Lesson of 9 Tevet, 5787".
    out.title = titles.hasTitle && !titles.title.text.empty() ? Utf8FromBookText(titles.title.text)
                                                              : "Lesson of " + out.hebrewDate;
    // The first verse: the first line of text after the title lines, past any
    // heading or rule.
    LessonWalker walker(content.span());
    ParagraphRecord record;
    // When no line qualifies, firstVerse stays empty and TextOfDay leaves its line out.
    while (walker.Next(record)) {
        if (record.isRule() || record.style == kTitleStyle || record.style == kSubtitleStyle ||
            record.text.empty()) {
            continue;
        }
        out.firstVerse = Utf8FromBookText(record.text);
        break;
    }
    return out;
}

CalendarDayRange CalendarDays() {
    // The arguments are month, day, year: 2 January of year 1 and 30 December 3000.
    return {AbsoluteFromGregorian(1, 2, 1), AbsoluteFromGregorian(12, 30, 3000)};
}

std::string CalendarDaysText() {
    return "the days from " + DateText(CalendarDays().first) + " to " +
           DateText(CalendarDays().last);
}

std::string LessonEventUid(AbsoluteDay day) {
    std::string date = IsoDateText(day);  // the calendar's days all have 4-digit years
    // "2027-01-01" becomes "20270101".
    std::erase(date, '-');
    return date + "-lesson@kelvo";
}

// Ends in one of three ways: complete once the closing line is accepted, stopped when the sink or
// progress returns false, or error with a message and both flags false.
LessonCalendarResult WriteLessonCalendar(const BlockSource& book, AbsoluteDay first,
                                         AbsoluteDay last, const LessonCalendarOptions& options,
                                         const CalendarSink& sink,
                                         const CalendarProgress& progress) {
    LessonCalendarResult result;
    if (first > last || first < CalendarDays().first || last > CalendarDays().last) {
        result.error = "an iCalendar file here holds " + CalendarDaysText();
        return result;
    }
    // The calendar's own lines, without its end: the events follow them.
    const Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const std::string whole = TextOfComponent(calendar.get());
    const std::string end = "END:VCALENDAR\r\n";
    // The size is compared first because the subtraction is unsigned and would wrap on a shorter
    // text. The ending must match exactly, as it is cut off here and sent only after the last
    // event.
    if (whole.size() < end.size() || whole.compare(whole.size() - end.size(), end.size(), end)) {
        result.error = "the iCalendar library did not write the calendar";
        return result;
    }
    if (!sink(std::string_view(whole).substr(0, whole.size() - end.size()))) {
        result.stopped = true;
        return result;
    }
    // Worked out once, in UTC, so that every event of an export carries the same DTSTAMP.
    const icaltimetype stamp = icaltime_from_timet_with_zone(static_cast<time_t>(options.stamp), 0,
                                                             icaltimezone_get_utc_timezone());
    for (AbsoluteDay day = first; day <= last; ++day) {
        // Asked before the lesson is fetched, so a cancelled export does no work for that day.
        if (progress && !progress(day)) {
            result.stopped = true;
            return result;
        }
        DayText text = TextOfDay(book, day, options);
        if (!text.error.empty()) {
            result.error = std::move(text.error);
            return result;
        }
        // The event is never added to the calendar component. It is written out by itself and
        // freed at the end of each pass, so memory does not grow with the range.
        const Component event(icalcomponent_new_vevent());
        icalcomponent_add_property(event.get(), icalproperty_new_uid(LessonEventUid(day).c_str()));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstart(DateOf(day)));
        // DTEND is exclusive in iCalendar, so a one-day event ends on the next day. For the last
        // day allowed, 3000-12-30, that is 3000-12-31.
        icalcomponent_add_property(event.get(), icalproperty_new_dtend(DateOf(day + 1)));
        icalcomponent_add_property(event.get(), icalproperty_new_summary(text.summary.c_str()));
        icalcomponent_add_property(event.get(),
                                   icalproperty_new_description(text.description.c_str()));
        // Transparent events do not mark the day as busy in a calendar program.
        icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        const std::string eventText = TextOfComponent(event.get());
        if (eventText.empty()) {
            result.error = "the iCalendar library did not write the event of " + DateText(day);
            return result;
        }
        if (!sink(eventText)) {
            result.stopped = true;
            return result;
        }
    }
    // Closes the calendar held open since the first piece; until the sink accepts this line the
    // result is not complete.
    if (!sink(end)) {
        result.stopped = true;
        return result;
    }
    result.complete = true;
    return result;
}

}  // namespace kelvo
