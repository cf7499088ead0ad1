// Verifying a book: every entry of both schedules and the table of contents is
// fetched and its container, compression, stream and schedule rules checked.
//
// Containers: each expected block exists and holds exactly the entries its days
// call for, with the header and terminator of the container format. Entries:
// each decodes to exactly its UL from exactly its CL bytes. Lessons: well-formed
// records closed by the end record, a non-empty first record. Table of contents:
// well-formed records, section ids counting down from 0xBFFE, sensible levels,
// lesson entries that name existing common-schedule lessons in schedule order and
// lead to the lesson holding that heading. Schedules: slot 31 of months 8 and 9
// holds the verses of the 29th and the 30th in order, and both schedules read
// the same headings and verses over a schedule year: every book once, its
// chapters counted from 1 and each chapter's verses from 1, none left out or
// read twice.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/block_source.h"

namespace kelvo {

struct BookCheckReport {
    std::vector<std::string> failures;  // each names what failed
    std::string summary;                // one line
    uint32_t entries = 0;               // entries decoded correctly
    uint64_t uncompressedBytes = 0;
    uint64_t compressedBytes = 0;
    uint32_t verses = 0;  // verses read over a schedule year
    bool ok() const { return failures.empty(); }
};

BookCheckReport CheckBook(const BlockSource& source);

// Walks PalmDOC tokens without decoding: true when `data` is consumed exactly
// by tokens that produce exactly `uncompressed` bytes (no token cut short).
bool CompressedLengthsMatch(std::span<const uint8_t> data, uint32_t uncompressed);

}  // namespace kelvo
