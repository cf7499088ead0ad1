// Search Again over a crafted book: lessons of any bytes at any identifiers, any
// text, any start day and current hit. Every walk ends, nothing is read outside
// a lesson, a hit lies inside one record's text exactly where a record-by-record
// byte comparison finds it, and the day of a hit in another lesson reads it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "content/lesson_stream.h"
#include "crafted_book.h"
#include "search/hit_day.h"
#include "search/search_walk.h"
#include "silent_messages.h"

namespace {

using namespace kelvo;

bool Agree(uint8_t text, uint8_t pattern, MatchCase matchCase) {
    const auto a = static_cast<int8_t>(text);
    const auto b = static_cast<int8_t>(pattern);
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    return a == b || (matchCase == MatchCase::No && lo >= 0x41 && lo <= 0x5A && hi == lo + 0x20);
}

// Record by record, from each record's first text byte at or after start.
uint32_t ReferenceFind(std::span<const uint8_t> lesson, uint32_t start, const std::string& pattern,
                       MatchCase matchCase) {
    if (pattern.empty()) return 0;
    LessonWalker walker(lesson);
    ParagraphRecord record;
    while (walker.Next(record)) {
        for (size_t s = std::max<size_t>(start, record.textOffset);
             s + pattern.size() <= record.textOffset + record.text.size(); ++s) {
            size_t i = 0;
            while (i < pattern.size() &&
                   Agree(lesson[s + i], static_cast<uint8_t>(pattern[i]), matchCase)) {
                ++i;
            }
            if (i == pattern.size()) return s + pattern.size() <= kSearchableEnd ? s : 0;
        }
    }
    return 0;
}

struct Input {
    const uint8_t* p;
    const uint8_t* end;
    uint8_t Byte() { return p < end ? *p++ : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() << 8 | Byte()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessages();
    Input in{data, data + size};
    const uint8_t options = in.Byte();
    const MatchCase matchCase = (options & 1) ? MatchCase::Yes : MatchCase::No;
    const AbsoluteDay day = AbsoluteFromHebrew(7, 1, 5700) + in.Word() * 2;
    const uint16_t foreignId = in.Word();
    const uint16_t hitStart = in.Word();
    std::string pattern;
    for (int n = in.Byte() % 34; n > 0; --n) pattern += static_cast<char>(in.Byte());

    // The rest: lessons, each {month byte, day byte, length byte, bytes}.
    std::map<LessonId, std::vector<uint8_t>> lessons;
    while (in.p < in.end) {
        const uint8_t monthByte = in.Byte();
        const auto id = static_cast<LessonId>((monthByte & 0x10) << 8 | (monthByte % 15) << 8 |
                                              (in.Byte() % 32));
        std::vector<uint8_t> stream;
        for (int n = in.Byte(); n > 0 && in.p < in.end; --n) stream.push_back(in.Byte());
        if (!stream.empty() && id != 0) lessons[id] = std::move(stream);
    }
    const MemoryBlockSource book = CraftedBook(lessons);

    SearchPosition from;
    from.hebrewDate = HebrewFromAbsolute(day);
    from.lessonId = (options & 2) ? foreignId : LessonOfHebrewDate(from.hebrewDate);
    const ContentBuffer shown = FetchContent(book, from.lessonId);
    from.lesson = shown.span();
    from.hitStart = hitStart;

    const SearchPattern prepared(pattern, matchCase);
    if (shown) {
        for (const uint32_t start : {0u, uint32_t{hitStart}}) {
            if (FindInLesson(shown.span(), start, prepared) !=
                ReferenceFind(shown.span(), start, pattern.substr(0, pattern.find('\0')),
                              matchCase)) {
                __builtin_trap();
            }
        }
    }
    const SearchHit hit = FindNextHit(book, prepared, from);
    const std::string text(prepared.text());
    if (hit.place == HitPlace::LessonOnScreen) {
        const uint32_t after = ReferenceFind(shown.span(), from.hitStart + 1, text, matchCase);
        const uint32_t expected =
            after != 0 ? after : ReferenceFind(shown.span(), 0, text, matchCase);
        if (hit.offset != expected) __builtin_trap();
    }
    if (hit.place == HitPlace::OtherLesson) {
        const std::span<const uint8_t> found = hit.lesson.span();
        if (ReferenceFind(found, 0, text, matchCase) != hit.offset) {
            __builtin_trap();
        }
        if (LessonOfHebrewDate(HebrewFromAbsolute(hit.day)) != (hit.lessonId & 0x1FFF)) {
            __builtin_trap();
        }
    }
    return 0;
}
