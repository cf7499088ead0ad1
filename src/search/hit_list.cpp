#include "search/hit_list.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <unordered_map>
#include <utility>

#include "content/lesson_stream.h"

namespace kelvo {

namespace {

// The range of a hit in a record that holds offset.
ExcerptRange RangeInRecord(const ParagraphRecord& record, uint32_t offset, uint32_t length) {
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
    return range;
}

// Finds the records of hits that come in increasing offsets without walking
// the lesson from its start for each: the walk goes on from the last record
// found, and starts again only for an offset before it.
class RecordCursor {
  public:
    void Reset(std::span<const uint8_t> lesson) {
        lesson_ = lesson;
        walker_ = LessonWalker(lesson);
        have_ = false;
    }
    // The record whose text holds offset, or null.
    const ParagraphRecord* Find(uint32_t offset) {
        if (have_ && offset < record_.offset) {
            walker_ = LessonWalker(lesson_);
            have_ = false;
        }
        while (!have_ || record_.nextOffset() <= offset) {
            if (!walker_.Next(record_)) {
                have_ = false;
                walker_ = LessonWalker(lesson_);
                return nullptr;
            }
            have_ = true;
        }
        return offset >= record_.textOffset ? &record_ : nullptr;
    }

  private:
    std::span<const uint8_t> lesson_;
    LessonWalker walker_{{}};
    ParagraphRecord record_;
    bool have_ = false;
};

}  // namespace

ExcerptRange HitExcerpt(std::span<const uint8_t> lesson, uint32_t offset, uint32_t length,
                        std::string_view& recordText) {
    RecordCursor cursor;
    cursor.Reset(lesson);
    const ParagraphRecord* record = cursor.Find(offset);
    recordText = record ? record->text : std::string_view();
    return record ? RangeInRecord(*record, offset, length) : ExcerptRange{};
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
    // The offsets listed so far, one bit each, by lesson: the list ends at the
    // first hit it holds already.
    std::unordered_map<LessonId, std::vector<bool>> listed;
    RecordCursor cursor;
    cursor.Reset(position.lesson);
    bool haveVisit = false;
    while (true) {
        SearchHit hit = FindNextHit(source, pattern, position);
        for (const UnreadableLesson& lesson : hit.unreadable) {
            if (unreadableSeen.insert(lesson.id).second) list.unreadable.push_back(lesson);
        }
        if (hit.place == HitPlace::None) break;
        const LessonId lessonId =
            hit.place == HitPlace::OtherLesson ? hit.lessonId : position.lessonId;
        std::vector<bool>& seen = listed[lessonId];
        if (seen.empty()) seen.resize(kSearchableEnd + 1);
        if (hit.offset > kSearchableEnd || seen[hit.offset]) break;
        seen[hit.offset] = true;
        if (hit.place == HitPlace::OtherLesson) {
            day = hit.day;
            position.hebrewDate = HebrewFromAbsolute(day);
            position.lessonId = hit.lessonId;
            shown = std::move(hit.lesson);
            position.lesson = shown.span();
            cursor.Reset(position.lesson);
            haveVisit = false;
        }
        position.hitStart = hit.offset;
        if (!haveVisit) {
            list.lessons.push_back(LessonVisit(lessonId, day, position.lesson));
            haveVisit = true;
        }

        const ParagraphRecord* record = cursor.Find(hit.offset);
        const std::string_view text = record ? record->text : std::string_view();
        const ExcerptRange range =
            record ? RangeInRecord(*record, hit.offset, list.patternLength) : ExcerptRange{};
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
