/*
 * Keeps one table of the 39 books and derives a second order from it at compile time.
 * kReadingOrder holds the entries, kSourceIndex names a position in it for each place in the
 * source text, and MakeSourceOrder copies the entries across. Both accessors hand out views of
 * these constant tables, so callers may keep them for the whole run.
 */
#include "book/book_catalogue.h"

#include <array>

namespace kelvo {
namespace {

using enum BookSection;

// kSourceIndex refers to these rows by position: inserting or moving a row means renumbering it,
// or the source order changes too. Each section is one unbroken run of rows, in the order of the
// enumeration.
constexpr std::array<BookInfo, 39> kReadingOrder{{
    {"Ge", "Genesis", "Chapter", kTorah},
    {"Exo", "Exodus", "Chapter", kTorah},
    {"Lev", "Leviticus", "Chapter", kTorah},
    {"Num", "Numbers", "Chapter", kTorah},
    {"Deu", "Deuteronomy", "Chapter", kTorah},
    {"Josh", "Joshua", "Chapter", kFormerProphets},
    {"Jdgs", "Judges", "Chapter", kFormerProphets},
    {"1Sm", "1 Samuel", "Chapter", kFormerProphets},
    {"2Sm", "2 Samuel", "Chapter", kFormerProphets},
    {"1Ki", "1 Kings", "Chapter", kFormerProphets},
    {"2Ki", "2 Kings", "Chapter", kFormerProphets},
    {"Isa", "Isaiah", "Chapter", kLatterProphets},
    {"Jer", "Jeremiah", "Chapter", kLatterProphets},
    {"Eze", "Ezekiel", "Chapter", kLatterProphets},
    {"Hos", "Hosea", "Chapter", kTheTwelve},
    {"Joel", "Joel", "Chapter", kTheTwelve},
    {"Amos", "Amos", "Chapter", kTheTwelve},
    {"Obad", "Obadiah", "Chapter", kTheTwelve},
    {"Jonah", "Jonah", "Chapter", kTheTwelve},
    {"Mic", "Micah", "Chapter", kTheTwelve},
    {"Nahum", "Nahum", "Chapter", kTheTwelve},
    {"Hab", "Habakkuk", "Chapter", kTheTwelve},
    {"Zep", "Zephaniah", "Chapter", kTheTwelve},
    {"Hag", "Haggai", "Chapter", kTheTwelve},
    {"Zec", "Zechariah", "Chapter", kTheTwelve},
    {"Mal", "Malachi", "Chapter", kTheTwelve},
    {"Psa", "Psalms", "Psalm", kWritings},
    {"Prv", "Proverbs", "Chapter", kWritings},
    {"Job", "Job", "Chapter", kWritings},
    {"SSol", "Song of Solomon", "Chapter", kWritings},
    {"Ruth", "Ruth", "Chapter", kWritings},
    {"Lam", "Lamentations", "Chapter", kWritings},
    {"Eccl", "Ecclesiastes", "Chapter", kWritings},
    {"Est", "Esther", "Chapter", kWritings},
    {"Dan", "Daniel", "Chapter", kWritings},
    {"Ezra", "Ezra", "Chapter", kWritings},
    {"Neh", "Nehemiah", "Chapter", kWritings},
    {"1Chr", "1 Chronicles", "Chapter", kWritings},
    {"2Chr", "2 Chronicles", "Chapter", kWritings},
}};

// Indexes into kReadingOrder, in the source's order.
constexpr std::array<int, 39> kSourceIndex{0,  1,  2,  3,  4,  5,  6,  30, 7,  8,  9,  10, 37,
                                           38, 35, 36, 33, 28, 26, 27, 32, 29, 11, 12, 31, 13,
                                           34, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

constexpr std::array<BookInfo, 39> MakeSourceOrder() {
    std::array<BookInfo, 39> books{};
    for (size_t i = 0; i < books.size(); ++i) {
        // Place 7, for example, takes kSourceIndex[7] = 30, the row of Ruth, which stands among
        // the Writings here but right after Judges in the source.
        books[i] = kReadingOrder[static_cast<size_t>(kSourceIndex[i])];
    }
    return books;
}

constexpr std::array<BookInfo, 39> kSourceOrder = MakeSourceOrder();
// These stop the build when the index list has shifted. A dropped index, for example, would leave
// the last place 0, which is Genesis, and fail the test for Mal.
static_assert(kSourceOrder[7].sourceName == "Ruth" && kSourceOrder[21].sourceName == "SSol");
static_assert(kSourceOrder[38].sourceName == "Mal" && kSourceOrder[26].sourceName == "Dan");

}  // namespace

std::span<const BookInfo> SourceBookOrder() {
    return kSourceOrder;
}
std::span<const BookInfo> ReadingBookOrder() {
    return kReadingOrder;
}

std::string_view SectionName(BookSection section) {
    switch (section) {
        case kTorah:
            return "Torah";
        case kFormerProphets:
            return "Former Prophets";
        case kLatterProphets:
            return "Latter Prophets";
        case kTheTwelve:
            return "The Twelve";
        case kWritings:
            return "Writings";
    }
    // Reached only by a value outside the enumeration, since each section returns above.
    return "";
}

}  // namespace kelvo
