/*
 * Finds the next hit in stages, each tried only when the one before found nothing: the rest of the
 * lesson on screen, the lessons NextWalkId leads through, then the lesson on screen from its top.
 * No state is kept between calls, so the caller must carry each hit into the next position.
 */
#include "search/search_walk.h"

#include "search/hit_day.h"

namespace kelvo {

LessonId NextWalkId(LessonId id) {
    id = static_cast<LessonId>(id + 1);
    if (DayOfLesson(id) > kExtraSlotDay) {
        const int32_t m = MonthOfLessonWide(id);
        const int32_t next = m <= 13 ? m + 1 : 1;
        id = ComposeLessonId(next, 1, IsLeapScheduleLesson(id));
    }
    return id;
}

SearchHit FindNextHit(const BlockSource& source, const SearchPattern& pattern,
                      const SearchPosition& from) {
    SearchHit hit;
    if (pattern.empty()) return hit;
    const bool onScreen = from.lesson.data() != nullptr;
    if (onScreen) {
        const uint32_t offset = FindInLesson(from.lesson, from.hitStart + 1, pattern);
        if (offset != 0) {
            hit.place = HitPlace::LessonOnScreen;
            hit.offset = offset;
            return hit;
        }
    }
    LessonId id = from.lessonId;
    for (int32_t visited = 0; visited < kWalkIdentifiers; ++visited) {
        id = NextWalkId(id);
        // An identifier with day part 0 never comes round again; the visit count ends that walk.
        if (id == from.lessonId) break;
        int32_t error = 0;
        ContentBuffer lesson = FetchContent(source, id, &error);
        if (!lesson) {
            if (IsScheduledLesson(id)) hit.unreadable.push_back({id, error});
            continue;
        }
        const uint32_t offset = FindInLesson(lesson.span(), 0, pattern);
        if (offset == 0) continue;
        const AbsoluteDay day = DayOfHit(id, from.hebrewDate);
        // With a current year outside DayOfHit's range, this passes over every other lesson.
        if (day == 0) continue;
        hit.place = HitPlace::OtherLesson;
        hit.offset = offset;
        hit.lessonId = id;
        hit.day = day;
        hit.lesson = std::move(lesson);
        return hit;
    }
    // With hitStart 0 the first search already began at offset 1, and offset 0 means no hit.
    if (onScreen && from.hitStart != 0) {
        const uint32_t offset = FindInLesson(from.lesson, 0, pattern);
        if (offset != 0) {
            hit.place = HitPlace::LessonOnScreen;
            hit.offset = offset;
        }
    }
    return hit;
}

}  // namespace kelvo
