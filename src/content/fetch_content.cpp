// Container lookup and the PalmDOC LZ77 decoder.
//
// The container is walked with the bounds-checked ByteReader over its entry
// area, as content/container_layout.h lays it out.
//
// The decoder follows the shape of a safe LZ decoder: the end pointers of input
// and output are computed once, each token's operands and copy length are tested
// against them before anything is read or written, and all malformed input
// leaves through one exit. Wide copies are used only where the whole copy width
// lies inside both buffers; near the ends every copy is clamped to the room left.
#include "content/fetch_content.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "calendar/lesson_id.h"
#include "content/container_layout.h"
#include "platform/message_box.h"

namespace kelvo {
namespace {

constexpr uint16_t kTocContainer = 32767;

void StoreError(int32_t* error, int32_t code) {
    if (error) *error = code;
}

void ReportBufferError() {
    ShowMessage({.text = u"UnCompress() buffer error!",
                 .caption = u"",
                 .icon = MessageIcon::None,
                 .buttons = MessageButtons::Ok});
}

// The fast path needs this many input bytes from the token on (it reads 8
// bytes after the token of a raw run) and this much output room (it writes 16).
constexpr ptrdiff_t kFastInput = 9;
constexpr ptrdiff_t kFastOutput = 16;

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

void Store64(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, 8);
}

// How many of the eight bytes, from the first in memory on, are literal tokens
// (0x00 or 0x09..0x7F). Bytes are tested in parallel within the word: a byte is
// not a literal when its top bit is set or its low seven bits are 1..8.
size_t LeadingLiterals(uint64_t bytes) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t low = bytes & kLow7;
    const uint64_t nonZero = (low + kLow7) & kHigh;
    const uint64_t atLeastNine = (low + 0x7777777777777777ull) & kHigh;
    const uint64_t notLiteral = (bytes & kHigh) | (nonZero & ~atLeastNine);
    if (notLiteral == 0) return 8;
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<size_t>(std::countr_zero(notLiteral)) / 8;
    } else {
        return static_cast<size_t>(std::countl_zero(notLiteral)) / 8;
    }
}

// Decodes [in, in + inLength) into exactly outLength bytes at start. Returns
// false when the input ends early or is malformed.
//
// Far from both ends whole tokens are decoded with 8-byte copies: a run of
// literals, a raw run and a back-reference each take one or two copies, and
// the bytes written past the token's own length are rewritten by the tokens
// after it. Near either end, and for back-references closer than 8 bytes, each
// token is decoded byte by byte with every write tested.
bool DecodePalmDoc(const uint8_t* in, size_t inLength, uint8_t* const start, size_t outLength) {
    const uint8_t* const inEnd = in + inLength;
    uint8_t* const end = start + outLength;
    uint8_t* out = start;

    while (out < end && in < inEnd) {
        // Far from both ends: whole tokens with wide copies.
        while (inEnd - in >= kFastInput && end - out >= kFastOutput) {
            const uint32_t token = in[0];
            if (token < 0x80) {
                if (token - 1 < 8) {
                    Store64(out, Load64(in + 1));
                    out += token;
                    in += token + 1;
                } else {
                    // A literal, and with it the literals that follow it.
                    const uint64_t bytes = Load64(in);
                    Store64(out, bytes);
                    const size_t n = LeadingLiterals(bytes);  // [1, 8]
                    out += n;
                    in += n;
                }
            } else if (token < 0xC0) {
                const uint32_t low = in[1];
                const size_t distance = ((token & 0x3F) << 5) | (low >> 3);  // [0, 2047]
                // With distance >= 8 each 8-byte copy reads only bytes already final.
                if (distance < 8 || distance > static_cast<size_t>(out - start)) break;
                const uint8_t* from = out - distance;
                Store64(out, Load64(from));
                Store64(out + 8, Load64(from + 8));
                out += (low & 7) + 3;
                in += 2;
            } else {
                // A space pair starts most words; the literals after it go along.
                out[0] = 0x20;
                out[1] = static_cast<uint8_t>(token ^ 0x80);
                const uint64_t bytes = Load64(in + 1);
                Store64(out + 2, bytes);
                const size_t n = LeadingLiterals(bytes);  // [0, 8]
                out += 2 + n;
                in += 1 + n;
            }
        }
        if (out >= end || in >= inEnd) break;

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
            // Byte by byte, so that a distance below the count repeats.
            const uint8_t* from = out - distance;
            const size_t n = std::min(count, static_cast<size_t>(end - out));
            for (size_t i = 0; i < n; ++i) out[i] = from[i];
            out += n;
        } else if (token - 1 < 8) {
            // Raw run of 1..8 bytes; only the bytes that fit the output are needed.
            const size_t n = std::min(static_cast<size_t>(token), static_cast<size_t>(end - out));
            if (n > static_cast<size_t>(inEnd - in)) goto malformed;
            std::memcpy(out, in, n);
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
    if (id == kTocId) return {kTocContainer, 0};
    // The fields of id - 1: the day index is the day less one, and a borrow
    // from day 0 reaches into the month code as the arithmetic says.
    const auto v = static_cast<LessonId>(id - 1);
    const uint32_t dayIndex = DayOfLesson(v);         // [0, 255]
    const uint32_t monthCode = MonthCodeOfLesson(v);  // [0, 31]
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
    ByteReader reader(*block);
    const ContainerHeader header = ReadContainerHeader(reader);
    if (!reader.ok()) {
        StoreError(error, kContentNoEntry);
        return {};
    }
    return FindContentEntry(block->subspan(kContainerHeaderSize), header.entryAreaLength,
                            address.index, error);
}

ContentBuffer FindContentEntry(std::span<const uint8_t> entryArea, uint32_t length, int32_t index,
                               int32_t* error) {
    // An entry area that claims more bytes than the block holds is refused
    // before it is walked.
    if (index < 0 || length < 5 || length > entryArea.size()) {
        StoreError(error, kContentNoEntry);
        return {};
    }
    ByteReader reader(entryArea.first(length));
    // More than a terminator left means a whole record header is there.
    while (reader.remaining() > kTerminatorSize) {
        const RecordHeader record = ReadRecordHeader(reader);
        if (record.compressedLength == 0) break;
        if (index == 0) {
            // The wanted record must lie inside the entry area; one that runs
            // past it is malformed and reported like data that ended early.
            const std::span<const uint8_t> data = reader.Take(record.compressedLength);
            if (!reader.ok()) {
                ReportBufferError();
                StoreError(error, kContentTruncated);
                return {};
            }
            const ContentEntry entry{data.data(), record.compressedLength,
                                     record.uncompressedLength};
            return DecompressContentEntry(&entry, error);
        }
        --index;
        // A record that reaches the end of the area leaves no room for the
        // entry after it.
        if (record.compressedLength >= reader.remaining()) break;
        reader.Skip(record.compressedLength);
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
