// The search walk as the benchmarks time it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "search/search_walk.h"

namespace kelvo {

// The reader of the built-in book on 8 Tevet 5787 with its lesson on screen:
// where the searches of the benchmarks start.
struct ReaderOnTevet {
    ReaderOnTevet() {
        position.hebrewDate = {10, 8, 5787};
        position.lessonId = LessonOfHebrewDate(position.hebrewDate);
        shown = FetchContent(BuiltInBlocks(), position.lessonId);
        position.lesson = shown.span();
    }
    ContentBuffer shown;
    SearchPosition position;
};

// Search Again pressed until it comes round, keeping nothing: the walk's own
// time for every hit. Returns the number of hits.
inline size_t StepEveryHit(const BlockSource& book, const SearchPattern& pattern,
                           SearchPosition position) {
    ContentBuffer shown;
    size_t hits = 0;
    LessonId firstLesson = 0;
    uint32_t firstOffset = 0;
    while (true) {
        SearchHit hit = FindNextHit(book, pattern, position);
        if (hit.place == HitPlace::None) break;
        if (hit.place == HitPlace::OtherLesson) {
            shown = std::move(hit.lesson);
            position.lesson = shown.span();
            position.lessonId = hit.lessonId;
            position.hebrewDate = HebrewFromAbsolute(hit.day);
        }
        if (hits == 0) {
            firstLesson = position.lessonId;
            firstOffset = hit.offset;
        } else if (position.lessonId == firstLesson && hit.offset == firstOffset) {
            break;
        }
        position.hitStart = hit.offset;
        ++hits;
    }
    return hits;
}

}  // namespace kelvo
