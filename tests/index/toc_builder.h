// Table-of-contents streams for tests, written from rows of records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/fetch_content.h"
#include "index/toc_stream.h"

namespace kelvo {

// Written as the id with its low byte first, the style, the level and the title closed by a 0, so
// a record takes the title's length plus 5 bytes. A 0 inside the title would end it early when
// read.
struct TestTocRecord {
    uint16_t id;
    uint8_t style;
    uint8_t level;
    std::string title;
};

// The records and the five-byte end record.
inline std::vector<uint8_t> TocBytes(const std::vector<TestTocRecord>& records) {
    std::vector<uint8_t> bytes;
    for (const TestTocRecord& r : records) {
        bytes.push_back(static_cast<uint8_t>(r.id & 0xFF));
        bytes.push_back(static_cast<uint8_t>(r.id >> 8));
        bytes.push_back(r.style);
        bytes.push_back(r.level);
        bytes.insert(bytes.end(), r.title.begin(), r.title.end());
        bytes.push_back(0);
    }
    bytes.insert(bytes.end(), kTocEndRecordBytes, 0);
    return bytes;
}

inline ContentBuffer StreamOf(const std::vector<uint8_t>& bytes) {
    ContentBuffer buffer = AllocateStream(bytes.size());
    // An empty vector may give a null data pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
    return buffer;
}

inline ContentBuffer TocStreamOf(const std::vector<TestTocRecord>& records) {
    return StreamOf(TocBytes(records));
}

// The records of a stream, read back.
inline std::vector<TestTocRecord> RecordsOf(const ContentBuffer& stream) {
    std::vector<TestTocRecord> records;
    // titleOffset counts from the start of the stream. The titles are copied, so the records
    // outlive the buffer.
    ForEachTocRecord(stream.span(), [&](const TocRecord& r) {
        records.push_back(
            {r.id, r.style, r.level,
             std::string(reinterpret_cast<const char*>(stream.bytes.get()) + r.titleOffset,
                         r.titleLength)});
    });
    return records;
}

// Needed for EXPECT_EQ on whole vectors of records.
inline bool operator==(const TestTocRecord& a, const TestTocRecord& b) {
    return a.id == b.id && a.style == b.style && a.level == b.level && a.title == b.title;
}

}  // namespace kelvo
