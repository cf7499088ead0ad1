// Table-of-contents streams: reading their records and building the index
// stream the section index shows (the bookmarks section, then the contents).
//
// A stream is a run of records, each a little-endian 16-bit entry id, a style
// byte, a level byte and a title ending in a 0 byte; a record whose style byte is
// 0 ends it. Readers never look past the buffer: a record whose header or title
// does not end inside the buffer ends the stream as the end record would.
// Streams made here are ContentBuffers (size bytes and two 0 bytes after them)
// and end with the five-byte end record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "content/fetch_content.h"

namespace kelvo {

inline constexpr uint16_t kEntrySection = 0x8000;  // a heading that opens and closes
inline constexpr uint16_t kEntryLesson = 0x4000;   // leads to the LessonId in bits 0-13
inline constexpr uint16_t kEntryLowBits = 0x3FFF;

inline constexpr uint8_t kStyleVisible = 0x80;
inline constexpr uint8_t kStyleOpen = 0x40;
inline constexpr uint8_t kStyleKeyBits = 0x1F;

inline constexpr uint16_t kBookmarksSectionId = 0x8877;
inline constexpr uint8_t kBookmarksSectionStyle = 0xC1;  // visible, open, style key 1
inline constexpr uint8_t kBookmarkEntryStyle = 0x81;     // visible, style key 1

inline constexpr size_t kTocHeaderBytes = 4;
inline constexpr size_t kTocEndRecordBytes = 5;

struct TocRecord {
    size_t offset = 0;  // of the record's first byte
    uint16_t id = 0;
    uint8_t style = 0;
    uint8_t level = 0;
    size_t titleOffset = 0;
    size_t titleLength = 0;  // bytes before the title's 0
    size_t next = 0;         // offset of the following record
};

// The record at offset, or nothing at the end record or where the buffer ends
// before the record does.
std::optional<TocRecord> ReadTocRecord(std::span<const uint8_t> stream, size_t offset);

// Calls visit(record) for each record up to the end of the stream.
template <typename Visit>
void ForEachTocRecord(std::span<const uint8_t> stream, Visit&& visit) {
    for (auto record = ReadTocRecord(stream, 0); record;
         record = ReadTocRecord(stream, record->next))
        visit(*record);
}

// An empty stream buffer of size bytes plus the two trailing 0 bytes, all zero;
// empty (no bytes) when memory ran out.
ContentBuffer AllocateStream(size_t size);

// The "Bookmarks" section for the bookmarks (in list order, each a LessonId):
// the open header, one entry for each bookmark whose id OR 0x4000 is the entry
// id of a record of toc (with that record's title), and the end record. A null
// toc matches nothing. Empty when memory ran out.
ContentBuffer BuildBookmarkSection(std::span<const uint8_t> toc,
                                   std::span<const uint16_t> bookmarks);

// One stream holding the records of first and then of second; both are
// released. Without one of them the other is the result; when memory runs out
// first is released and second is the result.
ContentBuffer ConcatStreams(ContentBuffer first, ContentBuffer second);

// The index stream: the bookmarks section in front of toc when there are
// bookmarks, else toc itself (which may be empty).
ContentBuffer MergeBookmarks(ContentBuffer toc, std::span<const uint16_t> bookmarks);

}  // namespace kelvo
