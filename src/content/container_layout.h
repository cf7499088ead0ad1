// The layout of a content container, the one place that states it; the reader
// (fetch_content), the checker (book_check) and the writer (container_writer)
// all follow it.
//
// All integers are unsigned 16-bit big-endian, offsets from the block's start:
//
//   0   entry-area length L: bytes from offset 6 to the end of the terminator
//   2   first day held (1, 12 or 23; 1 in the table-of-contents block)
//   4   last calendar day held (a day-31 slot is not counted; 255 for the
//       table of contents)
//   6   the entries in order of day, each {CL, UL, CL compressed bytes}
//   6 + L - 4   the terminator record {0, 0}
//
// and at most one zero byte after the terminator, so that the length is even.
// Records are found only by walking; there is no index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/byte_reader.h"

namespace kelvo {

inline constexpr size_t kContainerHeaderSize = 6;  // L, first day, last day
inline constexpr size_t kRecordHeaderSize = 4;     // CL, UL
inline constexpr size_t kTerminatorSize = 4;       // CL = 0, UL = 0
inline constexpr size_t kMaxContainerEntries = 11;
inline constexpr uint32_t kMaxField = 0xFFFF;  // every field is 16-bit
// The header, the longest entry area and one byte of padding.
inline constexpr size_t kLongestContainer = kContainerHeaderSize + kMaxField + 1;

struct ContainerHeader {
    uint32_t entryAreaLength = 0;  // L
    uint32_t firstDay = 0;
    uint32_t lastDay = 0;
};

struct RecordHeader {
    uint32_t compressedLength = 0;    // CL; 0 in the terminator
    uint32_t uncompressedLength = 0;  // UL; 0 in the terminator
};

inline ContainerHeader ReadContainerHeader(ByteReader& reader) {
    ContainerHeader header;
    header.entryAreaLength = reader.ReadBig16();
    header.firstDay = reader.ReadBig16();
    header.lastDay = reader.ReadBig16();
    return header;
}

inline RecordHeader ReadRecordHeader(ByteReader& reader) {
    RecordHeader record;
    record.compressedLength = reader.ReadBig16();
    record.uncompressedLength = reader.ReadBig16();
    return record;
}

// Writing: the values must fit their 16-bit fields (the writer checks them).
inline void PutBig16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

inline void PutContainerHeader(std::vector<uint8_t>& out, const ContainerHeader& header) {
    PutBig16(out, header.entryAreaLength);
    PutBig16(out, header.firstDay);
    PutBig16(out, header.lastDay);
}

inline void PutRecordHeader(std::vector<uint8_t>& out, const RecordHeader& record) {
    PutBig16(out, record.compressedLength);
    PutBig16(out, record.uncompressedLength);
}

}  // namespace kelvo
