// Turning a LessonId (or the table-of-contents identifier) into its decompressed bytes.
//
// The decoder never reads outside the entry nor writes outside the output buffer:
// every length is tested against precomputed end pointers before bytes are read
// or copied. Malformed data (a back-reference before the output start or with
// distance 0, an operand past the compressed length, a record past the block's
// end) is treated like compressed data that ended early.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "content/block_source.h"

namespace kelvo {

enum ContentError : int32_t {
    kContentNoContainer = 1,  // no container with the computed number exists
    kContentNotLoadable = 2,  // the container is empty, or no output buffer
    kContentNoEntry = 3,      // the entry is not in the container
    kContentBadRecord = 4,    // uncompressed length 0 or no data
    kContentTruncated = 5,    // compressed data ended before UL bytes were produced
};

// A decompressed entry: size + 2 bytes, bytes [0, size) the entry, byte size 0.
// An empty buffer (bytes == nullptr) stands for a failed fetch.
struct ContentBuffer {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size = 0;  // UL

    explicit operator bool() const { return bytes != nullptr; }
    std::span<const uint8_t> span() const { return {bytes.get(), size}; }
};

struct ContentEntry {
    const uint8_t* data = nullptr;    // first compressed byte
    uint32_t compressedLength = 0;    // CL
    uint32_t uncompressedLength = 0;  // UL
};

// Container number and entry index for a LessonId (or 31767).
struct ContainerAddress {
    uint16_t container = 0;
    int32_t index = 0;
};
ContainerAddress AddressOfLesson(uint32_t id);

// Fetches from ContentSource(). On failure stores an error code through error
// (when not null) and returns an empty buffer; id 0 stores nothing.
ContentBuffer FetchContent(uint32_t id, int32_t* error = nullptr);
// The same from a given source.
ContentBuffer FetchContent(const BlockSource& source, uint32_t id, int32_t* error = nullptr);

// Walks the entry area (the bytes from offset 6 of a container; entryArea.size()
// bounds the walk together with L) to entry `index` and decompresses it.
ContentBuffer FindContentEntry(std::span<const uint8_t> entryArea, uint32_t length, int32_t index,
                               int32_t* error);

ContentBuffer DecompressContentEntry(const ContentEntry* entry, int32_t* error);

// Text of an error code, for tools.
const char* ContentErrorText(int32_t code);

}  // namespace kelvo
