// The table of contents as text lines, for kelvo-cli.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvo {

struct TocListing {
    std::string text;     // one line per record: id, style byte, title indented by level
    int32_t records = 0;  // records listed
    bool complete = false;  // the end record (style byte 0) was reached inside the buffer
};

// Lists the records of a table-of-contents stream up to its first style byte 0.
// Never reads outside toc: a record cut off by the buffer's end ends the listing
// with complete false. Titles (8-bit text) are written as UTF-8.
TocListing ListTableOfContents(std::span<const uint8_t> toc);

}  // namespace kelvo
