#include "search/hit_list.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "content/lesson_stream.h"

namespace kelvo {

ExcerptRange HitExcerpt(std::span<const uint8_t> lesson, uint32_t offset, uint32_t length,
                        std::string_view& recordText) {
    recordText = {};
    LessonWalker walker(lesson);
    ParagraphRecord record;
    while (walker.Next(record)) {
        if (record.nextOffset() <= offset) continue;
        if (offset < record.textOffset) return {};
        const auto size = static_cast<uint32_t>(record.text.size());
        const uint32_t at = std::min(offset - record.textOffset, size);  // [0, size]
        const uint32_t hitEnd = std::min(at + length, size);             // [at, size]
        ExcerptRange range;
        range.begin = at > kExcerptContext ? at - kExcerptContext : 0;
        range.end = std::min(size, hitEnd + kExcerptContext);
        range.hitBegin = at - range.begin;
        range.hitEnd = hitEnd - range.begin;
        range.cutBefore = range.begin > 0;
        range.cutAfter = range.end < size;
        recordText = record.text;
        return range;
    }
    return {};
}

namespace {

HitLesson LessonVisit(LessonId id, AbsoluteDay day, std::span<const uint8_t> lesson) {
    HitLesson visit;
    visit.lessonId = id;
    visit.day = day;
    visit.civilDate = GregorianFromAbsolute(day);
    visit.hebrewDate = HebrewFromAbsolute(day);
    const TitleRecords titles = FindTitleRecords(lesson);
    if (titles.hasTitle) visit.title = std::string(titles.title.text);
    return visit;
}

}  // namespace

HitList FindAllHits(const BlockSource& source, const SearchPattern& pattern,
                    const SearchPosition& from) {
    HitList list;
    list.patternLength = static_cast<uint32_t>(pattern.size());
    SearchPosition position = from;
    ContentBuffer shown;  // the lesson on screen once a hit has moved the walk
    AbsoluteDay day =
        AbsoluteFromHebrew(from.hebrewDate.month, from.hebrewDate.day, from.hebrewDate.year);
    std::set<LessonId> unreadableSeen;
    std::set<std::pair<LessonId, uint32_t>> listed;
    bool haveVisit = false;
    while (true) {
        SearchHit hit = FindNextHit(source, pattern, position);
        for (const UnreadableLesson& lesson : hit.unreadable) {
            if (unreadableSeen.insert(lesson.id).second) list.unreadable.push_back(lesson);
        }
        if (hit.place == HitPlace::None) break;
        const LessonId lessonId =
            hit.place == HitPlace::OtherLesson ? hit.lessonId : position.lessonId;
        if (!listed.emplace(lessonId, hit.offset).second) break;
        if (hit.place == HitPlace::OtherLesson) {
            day = hit.day;
            position.hebrewDate = HebrewFromAbsolute(day);
            position.lessonId = hit.lessonId;
            shown = std::move(hit.lesson);
            position.lesson = shown.span();
            haveVisit = false;
        }
        position.hitStart = hit.offset;
        if (!haveVisit) {
            list.lessons.push_back(LessonVisit(lessonId, day, position.lesson));
            haveVisit = true;
        }

        std::string_view text;
        const ExcerptRange range =
            HitExcerpt(position.lesson, hit.offset, list.patternLength, text);
        ListedHit listedHit;
        listedHit.lesson = static_cast<uint32_t>(list.lessons.size() - 1);
        listedHit.offset = hit.offset;
        listedHit.excerptBegin = static_cast<uint32_t>(list.excerpts.size());
        // An excerpt is at most 2 * kExcerptContext bytes beside a pattern of at
        // most SearchPattern::kMaxSize, so it fits 16 bits.
        listedHit.excerptLength = static_cast<uint16_t>(range.end - range.begin);
        listedHit.hitBegin = static_cast<uint16_t>(range.hitBegin);
        listedHit.hitEnd = static_cast<uint16_t>(range.hitEnd);
        listedHit.cutBefore = range.cutBefore;
        listedHit.cutAfter = range.cutAfter;
        list.excerpts.append(text.substr(range.begin, range.end - range.begin));
        list.hits.push_back(listedHit);
    }
    return list;
}

std::vector<uint32_t> HitsByDate(const HitList& list) {
    std::vector<uint32_t> order(list.hits.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return list.LessonOf(list.hits[a]).day < list.LessonOf(list.hits[b]).day;
    });
    return order;
}

}  // namespace kelvo
