/*
 * Turns a lesson and a day into a citation, then puts that citation in front of the lesson as
 * plain text or HTML. CitationOf gathers the parts as separate strings, and an empty string means
 * the part is absent. The joining code adds a separator only between parts that are there. Text
 * stays one byte a character until the last step, where the plain form widens each byte to a
 * 16-bit unit and the HTML form encodes it as UTF-8.
 */
#include "output/citation.h"

#include <cstdio>

#include "calendar/day_state.h"
#include "content/lesson_stream.h"
#include "output/lesson_text.h"

namespace kelvo {
namespace {

// Slot 0 is null so that months 1 to 12 index the table directly; CivilDateText must check the
// month first.
constexpr const char* kCivilMonthNames[13] = {
    nullptr, "January", "February",  "March",   "April",    "May",     "June",
    "July",  "August",  "September", "October", "November", "December"};

// "8 Tevet 5787": the caption's form without its comma.
std::string HebrewDateText(AbsoluteDay day) {
    char caption[kCaptionCapacity];
    const int32_t length = FormatHebrewDate(HebrewFromAbsolute(day), caption);
    std::string text(caption, static_cast<size_t>(length));
    // Only the last comma goes: "8 Tevet, 5787" becomes "8 Tevet 5787".
    if (const size_t comma = text.rfind(','); comma != std::string::npos) text.erase(comma, 1);
    return text;
}

std::string CivilDateText(AbsoluteDay day) {
    const DateTriple date = GregorianFromAbsolute(day);
    // An empty result makes DatePart leave out the parentheses as well.
    if (date.month < 1 || date.month > 12) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%d %s %d", static_cast<int>(date.day),
                  kCivilMonthNames[date.month], static_cast<int>(date.year));
    return text;
}

// The date part: "8 Tevet 5787 (18 December 2026)", and the note.
std::string DatePart(const Citation& citation) {
    std::string out = citation.hebrewDate;
    if (!citation.civilDate.empty()) {
        if (!out.empty()) out += ' ';
        out += "(" + citation.civilDate + ")";
    }
    if (!citation.note.empty()) {
        if (!out.empty()) out += " - ";
        out += citation.note;
    }
    return out;
}

void AppendUtf8Latin1(std::string& out, std::string_view text, bool escape) {
    for (const char c : text) {
        // Unsigned, because a plain char may be negative and would then pass the test for ASCII
        // below.
        const auto b = static_cast<uint8_t>(c);
        if (escape && b == '<') {
            out += "&lt;";
        } else if (escape && b == '>') {
            out += "&gt;";
        } else if (escape && b == '&') {
            out += "&amp;";
        } else if (escape && b == '"') {
            out += "&quot;";
        } else if (b < 0x80) {
            out += c;
        } else {
            // Latin-1 above 0x7F takes two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
}

}  // namespace

Citation CitationOf(std::span<const uint8_t> lesson, AbsoluteDay day, std::string_view note) {
    Citation citation;
    const TitleRecords titles = FindTitleRecords(lesson);
    if (titles.hasTitle) citation.title = std::string(titles.title.text);
    // Outside this range both dates stay empty, and the citation is the title and note alone.
    if (day >= 1 && day <= kLastAbsoluteDay) {
        citation.hebrewDate = HebrewDateText(day);
        citation.civilDate = CivilDateText(day);
    }
    citation.note = std::string(note);
    return citation;
}

std::string CitationLine(const Citation& citation) {
    std::string out = citation.title;
    const std::string dates = DatePart(citation);
    if (!out.empty() && !dates.empty()) out += " - ";
    out += dates;
    return out;
}

std::u16string CitedLessonText(std::span<const uint8_t> lesson, const Citation& citation) {
    const LessonTextBuffer buffer = AllocLessonText(lesson);
    // Success gives at least the CR LF, so an empty result can only mean failure;
    // CopyLessonWithCitation relies on this.
    if (!buffer || WriteLessonText(lesson, buffer.units.get(), buffer.bytes) != 0) return {};
    std::u16string out;
    for (const char c : CitationLine(citation))
        out += static_cast<char16_t>(static_cast<uint8_t>(c));
    out += u"\r\n";
    // Appends up to the buffer's first 0 unit.
    out += buffer.units.get();
    return out;
}

std::string CitedLessonHtml(std::span<const uint8_t> lesson, const Citation& citation) {
    std::string out = "<p>";
    if (!citation.title.empty()) {
        out += "<b>";
        AppendUtf8Latin1(out, citation.title, true);
        out += "</b>";
    }
    const std::string dates = DatePart(citation);
    if (!citation.title.empty() && !dates.empty()) out += " - ";
    AppendUtf8Latin1(out, dates, true);
    out += "</p>\n";
    LessonWalker walker(lesson);
    ParagraphRecord record;
    while (walker.Next(record)) {
        if (record.isRule()) {
            // A rule whose second field is 0 leaves no mark in the HTML.
            if (record.second != 0) out += "<hr>\n";
            continue;
        }
        out += "<p>";
        AppendUtf8Latin1(out, record.text, true);
        out += "</p>\n";
    }
    return out;
}

}  // namespace kelvo
