// Packing the arranged book into its numbered content blocks: one container per
// eleven days of a month and schedule, and block 32767 for the table of contents.
//
// Every container must fit the 16-bit entry-area length. When one does not, the
// portions it holds are given a smaller share of the text and the schedule is
// divided again; after a few rounds the packer gives up and says which
// container does not fit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "book/book_text.h"

namespace kelvo {

inline constexpr uint16_t kTocBlock = 32767;

struct PackOptions {
    uint32_t entryAreaLimit = 0xFFFF;  // largest entry-area length a container may have
    int balanceRounds = 30;            // divisions of a schedule before giving up
    unsigned threads = 0;              // compression threads; 0 = one per processor
};

struct PackedBook {
    std::map<uint16_t, std::vector<uint8_t>> blocks;  // by block number
    std::string error;                                // empty on success
    uint16_t largestContainer = 0;                    // block with the longest entry area
    uint32_t largestEntryArea = 0;
    uint64_t uncompressedBytes = 0;  // all entries, before and after compression
    uint64_t compressedBytes = 0;
};

PackedBook PackBook(const BookText& book, const PackOptions& options = {});

// The packed blocks as one blob, each block starting at an even offset, and the
// C++ table that finds them in it: "{number, offset, size}," per line.
struct BlockImage {
    std::vector<uint8_t> blob;
    std::string index;
};
BlockImage MakeBlockImage(const std::map<uint16_t, std::vector<uint8_t>>& blocks);

}  // namespace kelvo
