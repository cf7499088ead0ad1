// The books of the built-in book: the names the source text uses, the order the
// Hebrew Bible reads them in, and the sections the table of contents groups them in.
#pragma once

#include <span>
#include <string_view>

namespace kelvo {

// Sections in reading order. The Prophets are split into three parts; each part
// is a subsection of "Prophets" in the table of contents.
enum class BookSection { kTorah, kFormerProphets, kLatterProphets, kTheTwelve, kWritings };

struct BookInfo {
    std::string_view sourceName;   // abbreviation in the source text ("Ge", "1Sm")
    std::string_view name;         // the book's name as the reader shows it
    std::string_view chapterWord;  // word before a chapter number in its headings
    BookSection section;
};

// The books in the order the source text gives them (the English Bible's order).
std::span<const BookInfo> SourceBookOrder();
// The same books in reading order: Torah, Prophets, Writings.
std::span<const BookInfo> ReadingBookOrder();

std::string_view SectionName(BookSection section);

}  // namespace kelvo
