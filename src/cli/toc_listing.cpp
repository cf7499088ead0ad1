// Each record: id (16-bit little-endian), style byte, level, title ending in 0.
#include "cli/toc_listing.h"

#include <cstdio>

namespace kelvo {
namespace {

constexpr size_t kTocHeaderSize = 4;

// Each 8-bit value is its own code point, so from 0x80 up it takes two UTF-8 bytes: 0xE9 gives
// 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendLatin1AsUtf8(std::string& out, uint8_t byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
    } else {
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

}  // namespace

TocListing ListTableOfContents(std::span<const uint8_t> toc) {
    TocListing listing;
    size_t offset = 0;
    // The end record may be cut to three bytes, so this asks only for the style byte; room for the
    // whole four-byte header is checked after the end test.
    while (offset + 2 < toc.size()) {
        const uint8_t style = toc[offset + 2];
        if (style == 0) {
            listing.complete = true;
            return listing;
        }
        if (offset + kTocHeaderSize > toc.size()) {
            break;
        }
        const size_t titleStart = offset + kTocHeaderSize;
        size_t titleEnd = titleStart;
        while (titleEnd < toc.size() && toc[titleEnd] != 0) {
            ++titleEnd;
        }
        if (titleEnd == toc.size()) {
            break;  // the title has no terminator inside the buffer
        }
        // The low byte comes first: 0x34 0x12 gives 0x1234.
        const unsigned id = toc[offset] | toc[offset + 1] << 8;
        const uint8_t level = toc[offset + 3];
        char head[16];
        std::snprintf(head, sizeof head, "0x%04X 0x%02X ", id, style);
        listing.text += head;
        listing.text.append(2 * static_cast<size_t>(level), ' ');
        for (size_t i = titleStart; i < titleEnd; ++i) {
            AppendLatin1AsUtf8(listing.text, toc[i]);
        }
        listing.text += '\n';
        ++listing.records;
        // Steps over the title's 0 to the next record; titleEnd is below toc.size() here, so
        // offset can reach the end but not pass it.
        offset = titleEnd + 1;
    }
    return listing;
}

}  // namespace kelvo
