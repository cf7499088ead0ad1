// Find All: every hit that pressing Search Again over and over would show,
// collected into one list.
//
// The list is built by stepping the same walk as Search Again (FindNextHit)
// with the position kept as the reader keeps it: the lesson on screen, its
// current hit, and the day, which a hit in another lesson moves. It stops
// before the first hit it holds already, so every hit is listed once, in the
// order Search Again shows them, each with the day Search Again selects for
// it. Going to hit k of the list and pressing Search Again therefore shows hit
// k + 1. kelvo-cli search prints the same list.
//
// The excerpts of all hits share one byte arena, so a list of 80,000 hits is
// a few allocations, not 80,000.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_walk.h"

namespace kelvo {

// Bytes of the record's text shown on each side of a hit.
inline constexpr uint32_t kExcerptContext = 30;

// Where a hit's excerpt lies in its record's text: up to kExcerptContext bytes
// on each side of the hit, cut at the record's ends.
struct ExcerptRange {
    uint32_t begin = 0;  // into the record's text
    uint32_t end = 0;
    uint32_t hitBegin = 0;  // the hit, relative to begin
    uint32_t hitEnd = 0;
    bool cutBefore = false;  // the record's text goes on before begin
    bool cutAfter = false;   // and after end
};

// The excerpt of the hit at stream offset `offset` (length bytes) in lesson;
// the record's text is returned through recordText. All zero and an empty text
// when no record's text holds the offset.
ExcerptRange HitExcerpt(std::span<const uint8_t> lesson, uint32_t offset, uint32_t length,
                        std::string_view& recordText);

// One visit of a lesson by the walk: the hits in it share the day and title.
struct HitLesson {
    LessonId lessonId = 0;
    AbsoluteDay day = 0;   // the day Search Again selects
    DateTriple civilDate;  // Gregorian
    DateTriple hebrewDate;
    std::string title;  // 8-bit, the lesson's title record; empty without one
};

struct ListedHit {
    uint32_t lesson = 0;  // index into HitList::lessons
    uint32_t offset = 0;  // stream offset in the lesson, as the view's hit range takes it
    // The excerpt: bytes [excerptBegin, excerptBegin + excerptLength) of the
    // arena; the hit is [hitBegin, hitEnd) of the excerpt.
    uint32_t excerptBegin = 0;
    uint16_t excerptLength = 0;
    uint16_t hitBegin = 0;
    uint16_t hitEnd = 0;
    bool cutBefore = false;
    bool cutAfter = false;
};

struct HitList {
    std::vector<HitLesson> lessons;
    std::vector<ListedHit> hits;               // in the order of Search Again
    std::string excerpts;                      // the arena, 8-bit
    std::vector<UnreadableLesson> unreadable;  // each once, in walk order
    uint32_t patternLength = 0;

    std::string_view Excerpt(const ListedHit& hit) const {
        return std::string_view(excerpts).substr(hit.excerptBegin, hit.excerptLength);
    }
    const HitLesson& LessonOf(const ListedHit& hit) const { return lessons[hit.lesson]; }
};

// Every hit of pattern from the position `from`, as described above. The
// position's lesson span must stay valid during the call.
HitList FindAllHits(const BlockSource& source, const SearchPattern& pattern,
                    const SearchPosition& from);

// The indices of list.hits sorted by day; hits of the same day keep the order
// of Search Again.
std::vector<uint32_t> HitsByDate(const HitList& list);

}  // namespace kelvo
