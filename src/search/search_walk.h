// Search Again without the window: where the next hit of a search text lies,
// seen from the lesson on screen and its current hit.
//
// The lesson on screen is searched first, from just after the start of the
// current hit; then the other lessons of its schedule, in identifier order
// from the current lesson on, wrapping from month 14 to month 1; finally the
// lesson on screen from its start, so that a hit before the current one (or
// the current hit itself) is found last. Each lesson of the walk is fetched,
// searched and released before the next; only the lesson with the hit is kept.
// The walk visits at most the 434 identifiers of one schedule (14 months of 31
// days), whatever the current identifier is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calendar/day_state.h"
#include "calendar/lesson_id.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "search/find_in_lesson.h"

namespace kelvo {

inline constexpr int32_t kWalkIdentifiers = 434;

// What the reader shows when a search starts.
struct SearchPosition {
    std::span<const uint8_t> lesson;  // the lesson on screen; data() null when none
    uint32_t hitStart = 0;            // 0 when no hit is shown
    LessonId lessonId = 0;            // the current day's lesson
    DateTriple hebrewDate;            // the current day's Hebrew date
};

enum class HitPlace { None, LessonOnScreen, OtherLesson };

// A lesson of the schedule that the walk could not fetch.
struct UnreadableLesson {
    LessonId id = 0;
    int32_t error = 0;  // the fetch's error code (ContentError)
};

struct SearchHit {
    HitPlace place = HitPlace::None;
    uint32_t offset = 0;    // the hit's stream offset in its lesson
    LessonId lessonId = 0;  // OtherLesson: the lesson with the hit
    AbsoluteDay day = 0;    // OtherLesson: the day that reads it
    ContentBuffer lesson;   // OtherLesson: the fetched lesson, for the view
    // Lessons of the schedule the walk passed over because they could not be
    // fetched (a damaged book), in walk order, whatever was found.
    std::vector<UnreadableLesson> unreadable;
};

// The identifier the walk visits after id: id + 1, with a day part past 31
// starting the next month (month 14 is followed by month 1). The schedule bit
// is kept, so the walk never leaves the current lesson's schedule.
LessonId NextWalkId(LessonId id);

// The next hit of pattern, or place None. A lesson with a hit that no day of
// the calendar reads is passed over, since it could not be shown as the lesson
// of a day. Lessons that cannot be fetched are skipped; those a day reads
// (IsScheduledLesson) are listed in the result's unreadable, so that a damaged
// book does not pass for one without the text.
SearchHit FindNextHit(const BlockSource& source, const SearchPattern& pattern,
                      const SearchPosition& from);

}  // namespace kelvo
