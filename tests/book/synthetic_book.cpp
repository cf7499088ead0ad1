/*
 * Makes test text in two generated forms, a BookText drawn from one random stream that restarts
 * from the seed on each call and a listing with no randomness in it, and also loads a listing from
 * a path set at build time.
 */
#include "synthetic_book.h"

#include <array>
#include <fstream>
#include <iterator>

namespace kelvo {
namespace {

constexpr std::array<const char*, 24> kWords{
    "and",  "the",    "of",   "unto",   "he",     "said",     "LORD",  "people",
    "land", "house",  "king", "went",   "came",   "children", "day",   "hand",
    "city", "father", "God",  "Israel", "before", "against",  "them,", "thee;"};

// A linear congruential generator that wraps at 64 bits. It returns the top 31 bits of the state,
// as the low bits repeat in short cycles.
struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

}  // namespace

BookText SyntheticBook(uint64_t seed, uint32_t verseCount) {
    Random random{seed};
    BookText book;
    const auto bookCount = static_cast<uint32_t>(ReadingBookOrder().size());
    for (uint32_t b = 0; b < bookCount; ++b) {
        // Each book starts where the one before stopped, so rounding loses no verse: 100 verses
        // over 39 books give 0 to 2, then 2 to 5.
        const uint32_t first = verseCount * b / bookCount;
        const uint32_t last = verseCount * (b + 1) / bookCount;
        uint16_t chapter = 1;
        uint16_t number = 0;
        for (uint32_t i = first; i < last; ++i) {
            // The test on number comes first, so a book's opening verse makes no draw here and is
            // always 1:1.
            if (number > 0 && random.Next() % 20 == 0) ++chapter, number = 0;
            Verse verse{static_cast<uint16_t>(b), chapter, ++number, "And"};
            const uint32_t words = 8 + random.Next() % 30;
            for (uint32_t w = 0; w < words; ++w) {
                verse.text += ' ';
                verse.text += kWords[random.Next() % kWords.size()];
            }
            verse.text += '.';
            book.verses.push_back(std::move(verse));
        }
    }
    return book;
}

std::string SyntheticListing(int chapters, int verses) {
    std::string listing;
    for (const BookInfo& book : SourceBookOrder()) {
        for (int c = 1; c <= chapters; ++c) {
            for (int v = 1; v <= verses; ++v) {
                listing += std::string(book.sourceName) + std::to_string(c) + ':' +
                           std::to_string(v) + " Text of " + std::string(book.name) + ' ' +
                           std::to_string(c) + ':' + std::to_string(v) + ".\n";
            }
        }
    }
    return listing;
}

std::string BuiltListing() {
    // A file that can't be opened yields an empty string.
    std::ifstream in(KELVO_BOOK_LISTING, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kelvo
