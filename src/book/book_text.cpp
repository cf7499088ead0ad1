/*
 * Reads a listing with one verse per line into 8-bit verses arranged in reading order.
 * ImportBookText splits each line, has ParseReference take the reference apart, insists that it
 * follows directly on the verse before, and converts the words with AppendEightBit. Verses collect
 * in one list per book in source order and are joined in reading order only once the whole listing
 * is accepted. The first bad line ends the import with an error and no verses. Each verse stores
 * its book as an index into ReadingBookOrder, which VerseReference relies on.
 */
#include "book/book_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace kelvo {
namespace {

struct Mapping {
    uint32_t codePoint;
    std::string_view text;
};

// Nearest 8-bit equivalents of the characters beyond ISO 8859-1 that English
// text uses.
constexpr std::array<Mapping, 14> kMappings{{
    {0x2010, "-"},
    {0x2011, "-"},
    {0x2012, "-"},
    {0x2013, "-"},
    {0x2014, "--"},
    {0x2018, "'"},
    {0x2019, "'"},
    {0x201A, "'"},
    {0x201C, "\""},
    {0x201D, "\""},
    {0x201E, "\""},
    {0x2026, "..."},
    {0x2032, "'"},
    {0x2033, "\""},
}};

// Decodes one UTF-8 sequence at text[pos]; a byte that does not start a valid
// sequence stands for itself (an 8-bit source). Returns the code point and its length.
std::pair<uint32_t, size_t> DecodeCharacter(std::string_view text, size_t pos) {
    // The cast matters where char is signed: without it, bytes from 0x80 up would compare as
    // negative numbers.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    size_t length = 0;
    uint32_t value = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u;
    }
    // A sequence cut off by the end of the text counts as no sequence. The lead byte is returned
    // alone and decoding resumes at the next byte, so a lone 0xE9 comes out as the ISO 8859-1
    // letter.
    if (length == 0 || pos + length > text.size()) return {lead, 1};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return {lead, 1};
        // Each following byte adds six bits: E2 80 99 goes from 0x2 to 0x80 to 0x2019.
        value = (value << 6) | (byte(pos + i) & 0x3Fu);
    }
    return {value, length};
}

// Appends the 8-bit form of text to out; false (with the reason) on a control character.
bool AppendEightBit(std::string_view text, std::string& out, std::string& why) {
    for (size_t pos = 0; pos < text.size();) {
        const auto [codePoint, length] = DecodeCharacter(text, pos);
        pos += length;
        // This also refuses tabs, and single bytes from 0x80 to 0x9F that DecodeCharacter passed
        // through as themselves. Text before the bad character has already been appended to out.
        if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) {
            why = "a control character";
            return false;
        }
        if (codePoint <= 0xFF) {
            out.push_back(static_cast<char>(codePoint));
            continue;
        }
        // Stands in for a character above 0xFF that the table lacks. Replacements can be longer
        // than one byte, so the result may have more bytes than the text has characters.
        std::string_view replacement = "?";
        for (const Mapping& mapping : kMappings) {
            if (mapping.codePoint == codePoint) replacement = mapping.text;
        }
        out.append(replacement);
    }
    return true;
}

struct Reference {
    // A view into the listing, valid only while the caller's text lives.
    std::string_view book;
    int chapter = 0;
    int verse = 0;
};

// Splits "Ge1:1" into its parts; false when it is not of that form.
bool ParseReference(std::string_view word, Reference& ref) {
    size_t pos = 0;
    // Allows one leading digit in a book name, so "1Sa3:4" splits into "1Sa", 3 and 4.
    if (pos < word.size() && word[pos] >= '1' && word[pos] <= '9') ++pos;
    while (pos < word.size() &&
           ((word[pos] >= 'A' && word[pos] <= 'Z') || (word[pos] >= 'a' && word[pos] <= 'z'))) {
        ++pos;
    }
    ref.book = word.substr(0, pos);
    const char* end = word.data() + word.size();
    auto [afterChapter, chapterError] = std::from_chars(word.data() + pos, end, ref.chapter);
    // The test for the end must come before the character is read, as a word such as "Ge1" stops
    // right after the chapter.
    if (ref.book.empty() || chapterError != std::errc() || afterChapter == end ||
        *afterChapter != ':') {
        return false;
    }
    auto [afterVerse, verseError] = std::from_chars(afterChapter + 1, end, ref.verse);
    // Requiring the number to reach the end of the word refuses "Ge1:1a". from_chars accepts a
    // minus sign, so negative numbers are caught by the tests for above zero.
    return verseError == std::errc() && afterVerse == end && ref.chapter > 0 && ref.verse > 0;
}

int ReadingIndexOf(std::string_view sourceName) {
    const auto books = ReadingBookOrder();
    for (size_t i = 0; i < books.size(); ++i) {
        if (books[i].sourceName == sourceName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string VerseReference(const Verse& verse) {
    return std::string(ReadingBookOrder()[verse.book].name) + ' ' + std::to_string(verse.chapter) +
           ':' + std::to_string(verse.number);
}

ImportResult ImportBookText(std::string_view listing) {
    ImportResult result;
    const auto sourceOrder = SourceBookOrder();
    std::vector<std::vector<Verse>> byBook(sourceOrder.size());
    size_t sourceBook = 0;  // index into sourceOrder of the book being read
    bool started = false;
    int lineNumber = 0;
    // Puts the current line number in front of the message, so it suits only errors found while
    // reading lines.
    const auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        result.text.verses.clear();
        return result;
    };

    size_t pos = 0;
    while (pos < listing.size()) {
        size_t end = listing.find('\n', pos);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped after being counted, which keeps the line numbers in errors true
        // to the listing.
        if (line.empty()) continue;

        const size_t space = line.find(' ');
        Reference ref;
        if (space == std::string_view::npos || !ParseReference(line.substr(0, space), ref)) {
            return fail("not a verse line: \"" + std::string(line.substr(0, 40)) + "\"");
        }
        if (!started || ref.book != sourceOrder[sourceBook].sourceName) {
            // The first line must belong to the first source book, and each change of book must go
            // to the next one. Skipping a book or returning to an earlier one is an error.
            const size_t next = started ? sourceBook + 1 : 0;
            if (next >= sourceOrder.size() || ref.book != sourceOrder[next].sourceName) {
                return fail("book \"" + std::string(ref.book) + "\" out of order");
            }
            sourceBook = next;
            started = true;
        }
        std::vector<Verse>& verses = byBook[sourceBook];
        const int lastChapter = verses.empty() ? 0 : verses.back().chapter;
        const int lastVerse = verses.empty() ? 0 : verses.back().number;
        // After 3:5 only 3:6 or 4:1 may follow. An empty book counts as standing at 0:0, so its
        // first verse has to be 1:1. Repeated verses fail both tests.
        const bool nextVerse = ref.chapter == lastChapter && ref.verse == lastVerse + 1;
        const bool nextChapter = ref.chapter == lastChapter + 1 && ref.verse == 1;
        if (!nextVerse && !nextChapter) {
            return fail("verse " + std::string(line.substr(0, space)) + " out of sequence");
        }
        Verse verse;
        verse.book = static_cast<uint16_t>(ReadingIndexOf(ref.book));
        verse.chapter = static_cast<uint16_t>(ref.chapter);
        verse.number = static_cast<uint16_t>(ref.verse);
        std::string why;
        if (!AppendEightBit(line.substr(space + 1), verse.text, why)) {
            return fail(VerseReference(verse) + " holds " + why);
        }
        if (verse.text.empty()) return fail(VerseReference(verse) + " is empty");
        verses.push_back(std::move(verse));
    }
    // The order check cannot notice a listing that stops before the last book, so that is caught
    // here. An empty listing is reported as lacking the first book.
    for (size_t i = 0; i < byBook.size(); ++i) {
        if (byBook[i].empty()) {
            result.error =
                "the listing lacks the book \"" + std::string(sourceOrder[i].name) + "\"";
            return result;
        }
    }
    // Reading order: byBook is in source order; walk the reading order instead.
    for (const BookInfo& book : ReadingBookOrder()) {
        for (size_t i = 0; i < sourceOrder.size(); ++i) {
            // The two orders are matched by sourceName, because an index into one does not fit the
            // other.
            if (sourceOrder[i].sourceName != book.sourceName) continue;
            for (Verse& verse : byBook[i]) result.text.verses.push_back(std::move(verse));
        }
    }
    return result;
}

}  // namespace kelvo
