// The imported text of the built-in book: every verse in reading order, with
// its book, chapter and verse number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_catalogue.h"

namespace kelvo {

struct Verse {
    uint16_t book = 0;     // index into ReadingBookOrder()
    uint16_t chapter = 0;  // from 1
    uint16_t number = 0;   // from 1 within the chapter
    std::string text;      // 8-bit text, bytes 0x20..0xFF
};

struct BookText {
    std::vector<Verse> verses;  // reading order
};

struct ImportResult {
    BookText text;
    std::string error;  // empty on success
};

// Parses the source's listing, one verse a line: "<book><chapter>:<verse> <text>",
// for example "Ge1:1 In the beginning ...". The books must come in the source's
// order, each complete (chapters and verses counted from 1 without a gap). The
// verses are returned in reading order. Characters outside ISO 8859-1 (given as
// UTF-8) are mapped to their nearest 8-bit equivalent; control characters are
// refused.
ImportResult ImportBookText(std::string_view listing);

// "Genesis 1:1".
std::string VerseReference(const Verse& verse);

}  // namespace kelvo
