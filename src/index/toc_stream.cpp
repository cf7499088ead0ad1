// Record reading is bounded by the buffer: the header must lie inside it and the
// title's 0 must be found inside it, so a damaged stream simply ends early.
// Sizes are counted in size_t; the outline view lays out only what lies in the
// first 65,535 bytes, so a very long stream cannot wrap a 16-bit length here.
#include "index/toc_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace kelvo {
namespace {

size_t RecordBytes(const TocRecord& record) {
    return record.next - record.offset;
}

// Bytes of all records of a stream, its end record not counted.
size_t RecordsBytes(std::span<const uint8_t> stream) {
    size_t total = 0;
    ForEachTocRecord(stream, [&](const TocRecord& record) { total += RecordBytes(record); });
    return total;
}

uint8_t* PutRecord(uint8_t* out, uint16_t id, uint8_t style, uint8_t level, const uint8_t* title,
                   size_t length) {
    out[0] = static_cast<uint8_t>(id & 0xFF);
    out[1] = static_cast<uint8_t>(id >> 8);
    out[2] = style;
    out[3] = level;
    if (length > 0) std::memcpy(out + kTocHeaderBytes, title, length);
    out[kTocHeaderBytes + length] = 0;
    return out + kTocHeaderBytes + length + 1;
}

constexpr uint8_t kBookmarksTitle[] = {'B', 'o', 'o', 'k', 'm', 'a', 'r', 'k', 's'};

}  // namespace

std::optional<TocRecord> ReadTocRecord(std::span<const uint8_t> stream, size_t offset) {
    if (offset >= stream.size() || stream.size() - offset < kTocHeaderBytes) return std::nullopt;
    TocRecord record;
    record.offset = offset;
    record.id = static_cast<uint16_t>(stream[offset] | (stream[offset + 1] << 8));
    record.style = stream[offset + 2];
    record.level = stream[offset + 3];
    if (record.style == 0) return std::nullopt;
    record.titleOffset = offset + kTocHeaderBytes;
    const auto titleEnd = std::find(stream.begin() + static_cast<ptrdiff_t>(record.titleOffset),
                                    stream.end(), uint8_t{0});
    if (titleEnd == stream.end()) return std::nullopt;
    record.titleLength = static_cast<size_t>(titleEnd - stream.begin()) - record.titleOffset;
    record.next = record.titleOffset + record.titleLength + 1;
    return record;
}

ContentBuffer AllocateStream(size_t size) {
    ContentBuffer buffer;
    if (size > UINT32_MAX - 2) return buffer;
    buffer.bytes.reset(new (std::nothrow) uint8_t[size + 2]());
    if (buffer.bytes) buffer.size = static_cast<uint32_t>(size);
    return buffer;
}

ContentBuffer BuildBookmarkSection(std::span<const uint8_t> toc,
                                   std::span<const uint16_t> bookmarks) {
    // First pass: each bookmark's title. A lesson in which more than one book
    // starts has a record of the contents for each of them, and the bookmark
    // is listed under all their titles ("Obadiah, Jonah"), not the first alone.
    constexpr uint8_t kJoin[] = {',', ' '};
    struct Listed {
        uint16_t id;
        std::vector<uint8_t> title;
    };
    std::vector<Listed> listed;
    size_t size = kTocHeaderBytes + sizeof kBookmarksTitle + 1 + kTocEndRecordBytes;
    try {
        listed.reserve(bookmarks.size());
        for (uint16_t bookmark : bookmarks) {
            const uint16_t id = bookmark | kEntryLesson;
            std::vector<uint8_t> title;
            bool found = false;
            ForEachTocRecord(toc, [&](const TocRecord& record) {
                if (record.id != id) return;
                if (found) title.insert(title.end(), std::begin(kJoin), std::end(kJoin));
                title.insert(
                    title.end(), toc.begin() + static_cast<ptrdiff_t>(record.titleOffset),
                    toc.begin() + static_cast<ptrdiff_t>(record.titleOffset + record.titleLength));
                found = true;
            });
            if (!found) continue;
            size += kTocHeaderBytes + title.size() + 1;
            listed.push_back({id, std::move(title)});
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    // Second pass: write them.
    ContentBuffer section = AllocateStream(size);
    if (!section) return section;
    uint8_t* out = PutRecord(section.bytes.get(), kBookmarksSectionId, kBookmarksSectionStyle, 1,
                             kBookmarksTitle, sizeof kBookmarksTitle);
    for (const Listed& entry : listed)
        out = PutRecord(out, entry.id, kBookmarkEntryStyle, 2, entry.title.data(),
                        entry.title.size());
    // The end record is already zero.
    return section;
}

ContentBuffer ConcatStreams(ContentBuffer first, ContentBuffer second) {
    if (!second) return first;
    if (!first) return second;
    const size_t firstBytes = RecordsBytes(first.span());
    const size_t secondBytes = RecordsBytes(second.span());
    ContentBuffer joined = AllocateStream(firstBytes + secondBytes + kTocEndRecordBytes);
    if (!joined) return second;  // first goes with this scope
    if (firstBytes > 0) std::memcpy(joined.bytes.get(), first.bytes.get(), firstBytes);
    if (secondBytes > 0)
        std::memcpy(joined.bytes.get() + firstBytes, second.bytes.get(), secondBytes);
    return joined;
}

ContentBuffer MergeBookmarks(ContentBuffer toc, std::span<const uint16_t> bookmarks) {
    if (bookmarks.empty()) return toc;
    ContentBuffer section = BuildBookmarkSection(toc.span(), bookmarks);
    if (!section) return toc;
    return ConcatStreams(std::move(section), std::move(toc));
}

}  // namespace kelvo
