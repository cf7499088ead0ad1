// Importing the verse listing: reading order, exact text, refused listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "book/book_text.h"
#include "synthetic_book.h"

namespace kelvo {
namespace {

// Comparing the names as sets leaves order aside, and 39 distinct names among 39 source books
// means none is listed twice. The section check below cannot see two books swapped within a
// section, so single positions are pinned as well.
TEST(BookCatalogue, ReadingOrderHoldsTheSourceBooksInHebrewOrder) {
    const auto source = SourceBookOrder();
    const auto reading = ReadingBookOrder();
    ASSERT_EQ(source.size(), 39u);
    std::set<std::string_view> a, b;
    for (const BookInfo& book : source) a.insert(book.sourceName);
    for (const BookInfo& book : reading) b.insert(book.sourceName);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 39u);
    // Torah, Former, Latter, the Twelve, Writings: never going back.
    EXPECT_TRUE(
        std::is_sorted(reading.begin(), reading.end(),
                       [](const BookInfo& x, const BookInfo& y) { return x.section < y.section; }));
    EXPECT_EQ(reading[5].name, "Joshua");
    EXPECT_EQ(reading[26].name, "Psalms");
    EXPECT_EQ(reading[30].name, "Ruth");
    EXPECT_EQ(reading[38].name, "2 Chronicles");
}

// The listing has 2 chapters of 3 verses for each book, so book, chapter and number all follow
// from a verse's index. Index 10 gives book 10 / 6 = 1, chapter 10 % 6 / 3 + 1 = 2 and verse 10 %
// 3 + 1 = 2.
TEST(ImportBookText, ReturnsEveryVerseInReadingOrder) {
    const ImportResult result = ImportBookText(SyntheticListing(2, 3));
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.text.verses.size(), 39u * 6);
    for (size_t i = 0; i < result.text.verses.size(); ++i) {
        const Verse& verse = result.text.verses[i];
        EXPECT_EQ(verse.book, i / 6);
        EXPECT_EQ(verse.chapter, i % 6 / 3 + 1);
        EXPECT_EQ(verse.number, i % 3 + 1);
        // Each synthetic text names its own reference, so a text attached to the wrong verse shows
        // up even when the numbers are right.
        EXPECT_EQ("Text of " + VerseReference(verse) + ".", verse.text);
    }
}

TEST(ImportBookText, KeepsTheTextAndMapsOnlyWhatLiesBeyondLatin1) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The dash case is written as two literals because a hex escape takes in every hex digit that
    // follows: an unbroken \x94b would be read as one escape.
    const Case cases[] = {
        {"Plain  text, kept exactly ", "Plain  text, kept exactly "},
        {"caf\xC3\xA9", "caf\xE9"},          // UTF-8 e-acute becomes its Latin-1 byte
        {"raw \xE9 byte", "raw \xE9 byte"},  // an 8-bit byte stands for itself
        {"it\xE2\x80\x99s \xE2\x80\x9Cso\xE2\x80\x9D", "it's \"so\""},
        {"a\xE2\x80\x94"
         "b\xE2\x80\xA6",
         "a--b..."},
        {"line end\r", "line end"},
    };
    for (const Case& c : cases) {
        std::string listing = SyntheticListing(1, 1);
        // The replaced text is exactly 20 characters long, which leaves the reference before it
        // and the newline after it. The \r case therefore becomes a CRLF line ending.
        listing.replace(listing.find("Text of Genesis 1:1."), 20, c.text);
        const ImportResult result = ImportBookText(listing);
        ASSERT_EQ(result.error, "") << c.expected;
        EXPECT_EQ(result.text.verses[0].text, c.expected);
    }
}

TEST(ImportBookText, RefusesBrokenListingsWithTheLineAtFault) {
    struct Case {
        const char* what;
        std::string from, to;
        const char* error;
    };
    const Case cases[] = {
        {"verse gap", "Ge1:2 Text of Genesis 1:2.\n", "", "line 2: verse Ge1:3 out of sequence"},
        {"chapter from verse 2", "Exo2:1 Text of Exodus 2:1.\n", "", "Exo2:2 out of sequence"},
        {"books swapped", "Ge", "Exo", "book \"Exo\" out of order"},
        {"not a reference", "Ge1:1 ", "Genesis ", "line 1: not a verse line"},
        {"control character", "Text of Genesis 1:1", "Text\tof",
         "Genesis 1:1 holds a control character"},
        {"empty verse", "Ge1:1 Text of Genesis 1:1.", "Ge1:1 ", "Genesis 1:1 is empty"},
    };
    for (const Case& c : cases) {
        std::string listing = SyntheticListing(2, 3);
        listing.replace(listing.find(c.from), c.from.size(), c.to);
        const ImportResult result = ImportBookText(listing);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(result.text.verses.empty()) << c.what;
    }
    std::string listing = SyntheticListing(1, 1);
    // Everything from Malachi on is cut off. What remains is still in sequence, so the fault shows
    // only once the listing has ended.
    listing.erase(listing.find("Mal1:1"));
    EXPECT_EQ(ImportBookText(listing).error, "the listing lacks the book \"Malachi\"");
}

TEST(ImportBookText, ImportsTheBuiltListingExactly) {
    const std::string listing = BuiltListing();
    ASSERT_FALSE(listing.empty());
    const ImportResult result = ImportBookText(listing);
    ASSERT_EQ(result.error, "");
    const std::vector<Verse>& verses = result.text.verses;
    ASSERT_EQ(verses.size(), 23145u);
    EXPECT_EQ(verses.front().text, "In the beginning God created the heaven and the earth.");
    EXPECT_EQ(VerseReference(verses.back()), "2 Chronicles 36:23");
    // Every verse's text is the listing's text after the reference, byte for
    // byte (the listing has no characters to map); only the books' order differs.
    std::map<std::string, std::vector<std::string_view>> listed;  // by source name
    for (size_t pos = 0; pos < listing.size();) {
        const size_t end = listing.find('\n', pos);
        const std::string_view line(listing.data() + pos, end - pos);
        const size_t space = line.find(' ');
        // The search starts at 1 so that a digit opening a book's name is not taken for the
        // chapter. In "Exo2:1 Text" the digit is at 3 and the space at 6, which gives the name
        // "Exo" and the text from 7 on.
        const size_t digit = line.find_first_of("0123456789", 1);
        listed[std::string(line.substr(0, digit))].push_back(line.substr(space + 1));
        pos = end + 1;
    }
    std::map<std::string, std::vector<std::string_view>> imported;
    for (const Verse& verse : verses) {
        imported[std::string(ReadingBookOrder()[verse.book].sourceName)].push_back(verse.text);
    }
    EXPECT_EQ(imported.size(), 39u);
    EXPECT_TRUE(imported == listed);
}

}  // namespace
}  // namespace kelvo
