// Copy with Citation: a first line naming the lesson, its Hebrew and civil
// date ("Genesis 41:43 - 43:9 - 8 Tevet 5787 (18 December 2026)"), and the
// lesson with that line in front, as plain text and as HTML.
//
// The book's text and the title are 8-bit (ISO 8859-1), widened one byte to
// one unit as on screen; the HTML is UTF-8 with the title in bold and every
// record a paragraph, so that a word processor keeps the reference apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

struct Citation {
    std::string title;       // 8-bit; empty when the lesson has no title record
    std::string hebrewDate;  // "8 Tevet 5787"
    std::string civilDate;   // "18 December 2026"
    std::string note;        // such as "common-year lesson"; usually empty
};

// The citation of lesson as read on day; note is appended when not empty.
Citation CitationOf(std::span<const uint8_t> lesson, AbsoluteDay day, std::string_view note = {});

// "Title - 8 Tevet 5787 (18 December 2026)", " - note" after it when there is
// one; without a title the line starts with the Hebrew date. 8-bit.
std::string CitationLine(const Citation& citation);

// The citation line, CR LF, then the lesson's plain-text form (as Copy gives
// it); empty when the lesson's text cannot be written.
std::u16string CitedLessonText(std::span<const uint8_t> lesson, const Citation& citation);

// The same as an HTML fragment (UTF-8): the citation in a paragraph with the
// title in bold, then one paragraph per record, rules as horizontal lines.
std::string CitedLessonHtml(std::span<const uint8_t> lesson, const Citation& citation);

}  // namespace kelvo
