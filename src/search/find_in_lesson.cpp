// The candidate scan follows the usual SIMD substring filter: for 16 start
// positions at once, compare the pattern's first byte at each position and its
// last byte at position + size - 1, and check only the positions where both
// agree. Folding a letter is an OR with 0x20 on the text byte: for a pattern
// letter in lower case, x | 0x20 equals it exactly when x is that letter in
// either case, so the scan and the check fold the same way.
#include "search/find_in_lesson.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "content/lesson_stream.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvo {
namespace {

constexpr bool IsAsciiLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

SearchPattern::SearchPattern(std::string_view text, MatchCase matchCase) : matchCase_(matchCase) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    // A text too long to hold finds nothing rather than a shorter text.
    if (text.size() > kMaxSize) return;
    size_ = text.size();
    for (size_t i = 0; i < size_; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        original_[i] = text[i];
        const bool fold = matchCase == MatchCase::No && IsAsciiLetter(c);
        orMask_[i] = fold ? 0x20 : 0;
        folded_[i] = fold ? static_cast<uint8_t>(c | 0x20) : c;
    }
}

bool SearchPattern::MatchesAt(const uint8_t* p) const {
    for (size_t i = 0; i < size_; ++i) {
        if (static_cast<uint8_t>(p[i] | orMask_[i]) != folded_[i]) return false;
    }
    return true;
}

const uint8_t* SearchPattern::Find(const uint8_t* begin, const uint8_t* end) const {
    if (size_ == 0 || end - begin < static_cast<ptrdiff_t>(size_)) return end;
    // Start positions run over [begin, last]; the pattern at last ends at end.
    const uint8_t* const last = end - size_;
    const uint8_t* p = begin;
#if defined(__SSE2__)
    const size_t tail = size_ - 1;
    const __m128i first = _mm_set1_epi8(static_cast<char>(folded_[0]));
    const __m128i firstOr = _mm_set1_epi8(static_cast<char>(orMask_[0]));
    const __m128i lastByte = _mm_set1_epi8(static_cast<char>(folded_[tail]));
    const __m128i lastOr = _mm_set1_epi8(static_cast<char>(orMask_[tail]));
    // A block of 16 start positions reads up to p + 15 + tail, which is below
    // end while p + 16 <= last + 1.
    while (last - p >= 15) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + tail));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), first),
                                           _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), lastByte));
        auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            if (MatchesAt(p + bit)) return p + bit;
            mask &= mask - 1;
        }
        p += 16;
    }
#endif
    for (; p <= last; ++p) {
        if (MatchesAt(p)) return p;
    }
    return end;
}

std::optional<size_t> FindNoCase(std::string_view text, std::string_view pattern) {
    if (text.empty()) return std::nullopt;
    const SearchPattern prepared(pattern, MatchCase::No);
    if (prepared.empty()) return 0;
    const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* end = begin + text.size();
    const uint8_t* found = prepared.Find(begin, end);
    if (found == end) return std::nullopt;
    return static_cast<size_t>(found - begin);
}

uint32_t FindInLesson(std::span<const uint8_t> lesson, uint32_t start,
                      const SearchPattern& pattern) {
    if (pattern.empty()) return 0;
    // A text begins two bytes into its record at the earliest, and a hit must
    // end where the hit range can name it.
    const size_t searchable = std::min<size_t>(lesson.size(), kSearchableEnd);
    const uint8_t* const base = lesson.data();
    const uint8_t* const end = base + searchable;
    size_t from = std::max<size_t>(start, 2);

    LessonWalker walker(lesson);
    ParagraphRecord record;
    bool haveRecord = false;
    while (from < searchable) {
        const uint8_t* found = pattern.Find(base + from, end);
        if (found == end) return 0;
        const auto q = static_cast<size_t>(found - base);
        // The record that holds q: the first whose terminator lies at or after q.
        while (!haveRecord || record.nextOffset() <= q) {
            if (!walker.Next(record)) return 0;
            haveRecord = true;
        }
        const size_t textEnd = size_t{record.textOffset} + record.text.size();
        if (q >= record.textOffset && q + pattern.size() <= textEnd) {
            return static_cast<uint32_t>(q);
        }
        // q lies in the record's header bytes; its text starts after them.
        from = std::max<size_t>(q + 1, record.textOffset);
    }
    return 0;
}

}  // namespace kelvo
