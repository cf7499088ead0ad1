// Container lookup and the PalmDOC LZ77 decoder.
//
// The decoder follows the shape of a safe LZ decoder: the end pointers of input
// and output are computed once, each token's operands and copy length are tested
// against them before anything is read or written, and all malformed input
// leaves through one exit. Wide copies are used only where the whole copy width
// lies inside both buffers; near the ends every copy is clamped to the room left.
#include "content/fetch_content.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/message_box.h"

namespace kelvo {
namespace {

constexpr uint32_t kTocLessonId = 31767;
constexpr uint16_t kTocContainer = 32767;
constexpr size_t kContainerHeader = 6;
constexpr size_t kRecordHeader = 4;
constexpr int32_t kTerminatorLength = 4;

// Wide copies write up to this many bytes past the token's own output.
constexpr ptrdiff_t kWideRoom = 16;

uint32_t ReadBigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | p[1];
}

void StoreError(int32_t* error, int32_t code) {
    if (error) *error = code;
}

void ReportBufferError() {
    ShowMessage({.text = u"UnCompress() buffer error!",
                 .caption = u"",
                 .icon = MessageIcon::None,
                 .buttons = MessageButtons::Ok});
}

// Decodes [in, in + inLength) into exactly outLength bytes at out. Returns false
// when the input ends early or is malformed; nothing outside either buffer is
// touched in any case.
bool DecodePalmDoc(const uint8_t* in, size_t inLength, uint8_t* const start, size_t outLength) {
    const uint8_t* const inEnd = in + inLength;
    uint8_t* const end = start + outLength;
    uint8_t* out = start;

    while (out < end && in < inEnd) {
        const uint32_t token = *in++;
        if (token >= 0xC0) {
            // Space pair: a space and one character; only the space when the
            // output has room for one byte.
            *out++ = 0x20;
            if (out == end) break;
            *out++ = static_cast<uint8_t>(token ^ 0x80);
        } else if (token >= 0x80) {
            if (in == inEnd) goto malformed;
            const uint32_t low = *in++;
            const size_t distance = ((token & 0x3F) << 5) | (low >> 3);  // [0, 2047]
            const size_t count = (low & 7) + 3;                          // [3, 10]
            if (distance == 0 || distance > static_cast<size_t>(out - start)) goto malformed;
            const uint8_t* from = out - distance;
            if (distance >= 8 && end - out >= kWideRoom) {
                // Two 8-byte copies: with distance >= 8 each reads only bytes
                // already final, and the bytes past count are rewritten later.
                std::memcpy(out, from, 8);
                std::memcpy(out + 8, from + 8, 8);
                out += count;
            } else {
                const size_t n = std::min(count, static_cast<size_t>(end - out));
                for (size_t i = 0; i < n; ++i) out[i] = from[i];
                out += n;
            }
        } else if (token - 1 < 8) {
            // Raw run of 1..8 bytes; only the bytes that fit the output are needed.
            const size_t n = std::min(static_cast<size_t>(token), static_cast<size_t>(end - out));
            if (n > static_cast<size_t>(inEnd - in)) goto malformed;
            if (end - out >= 8 && inEnd - in >= 8) {
                std::memcpy(out, in, 8);
            } else {
                std::memcpy(out, in, n);
            }
            out += n;
            in += n;
        } else {
            *out++ = static_cast<uint8_t>(token);
        }
    }
    return out == end;

malformed:
    return false;
}

}  // namespace

ContainerAddress AddressOfLesson(uint32_t id) {
    if (id == kTocLessonId) return {kTocContainer, 0};
    const uint32_t v = id - 1;
    const uint32_t dayIndex = v & 0xFF;          // [0, 255]
    const uint32_t monthCode = (v >> 8) & 0x1F;  // [0, 31]
    const uint32_t number = (1000 + 3 * monthCode - 2 + dayIndex / 11) & 0xFFFF;
    return {static_cast<uint16_t>(number), static_cast<int32_t>(dayIndex % 11)};
}

ContentBuffer FetchContent(uint32_t id, int32_t* error) {
    const BlockSource* source = ContentSource();
    if (!source) {
        if (id != 0) StoreError(error, kContentNoContainer);
        return {};
    }
    return FetchContent(*source, id, error);
}

ContentBuffer FetchContent(const BlockSource& source, uint32_t id, int32_t* error) {
    if (id == 0) return {};
    const ContainerAddress address = AddressOfLesson(id);
    const std::optional<BlockBytes> block = source.FindBlock(address.container);
    if (!block) {
        StoreError(error, kContentNoContainer);
        return {};
    }
    if (block->empty()) {
        StoreError(error, kContentNotLoadable);
        return {};
    }
    // A block too short for its header has no usable entry area.
    if (block->size() < kContainerHeader) {
        StoreError(error, kContentNoEntry);
        return {};
    }
    const uint32_t length = ReadBigEndian16(block->data());
    return FindContentEntry(block->subspan(kContainerHeader), length, address.index, error);
}

ContentBuffer FindContentEntry(std::span<const uint8_t> entryArea, uint32_t length, int32_t index,
                               int32_t* error) {
    // An entry area that claims more bytes than the block holds is refused
    // before it is walked.
    if (index < 0 || length < 5 || length > entryArea.size()) {
        StoreError(error, kContentNoEntry);
        return {};
    }
    const uint8_t* position = entryArea.data();
    int64_t remaining = length;
    while (remaining > kTerminatorLength) {
        const uint32_t compressed = ReadBigEndian16(position);
        if (compressed == 0) break;
        if (index == 0) {
            // The wanted record must lie inside the entry area; one that runs
            // past it is malformed and reported like data that ended early.
            if (compressed > remaining - static_cast<int64_t>(kRecordHeader)) {
                ReportBufferError();
                StoreError(error, kContentTruncated);
                return {};
            }
            const ContentEntry entry{position + kRecordHeader, compressed,
                                     ReadBigEndian16(position + 2)};
            return DecompressContentEntry(&entry, error);
        }
        --index;
        const int64_t step = compressed + kRecordHeader;
        if (step >= remaining) break;
        position += step;
        remaining -= step;
    }
    StoreError(error, kContentNoEntry);
    return {};
}

ContentBuffer DecompressContentEntry(const ContentEntry* entry, int32_t* error) {
    if (!entry || entry->uncompressedLength == 0 || !entry->data) {
        StoreError(error, kContentBadRecord);
        return {};
    }
    const uint32_t size = entry->uncompressedLength;
    ContentBuffer buffer;
    buffer.bytes.reset(new (std::nothrow) uint8_t[size_t{size} + 2]);
    if (!buffer.bytes) {
        StoreError(error, kContentNotLoadable);
        return {};
    }
    if (!DecodePalmDoc(entry->data, entry->compressedLength, buffer.bytes.get(), size)) {
        buffer.bytes.reset();
        ReportBufferError();
        StoreError(error, kContentTruncated);
        return {};
    }
    buffer.bytes[size] = 0;
    buffer.size = size;
    return buffer;
}

const char* ContentErrorText(int32_t code) {
    switch (code) {
        case kContentNoContainer:
            return "no container with the computed number exists";
        case kContentNotLoadable:
            return "the container is empty or cannot be loaded, or no output buffer";
        case kContentNoEntry:
            return "the entry is not in the container";
        case kContentBadRecord:
            return "the entry record is unusable";
        case kContentTruncated:
            return "the compressed data ended before the declared length was reached";
        default:
            return "unknown content error";
    }
}

}  // namespace kelvo
