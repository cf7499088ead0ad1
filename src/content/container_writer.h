// Building content blocks: up to eleven compressed entries in one container,
// laid out as content/container_layout.h states.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/container_layout.h"

namespace kelvo {

struct ContainerBlock {
    std::vector<uint8_t> bytes;  // empty when the entries do not fit
    std::string error;           // why the container could not be built
};

// Compresses each stream and lays out the block. Fails (with a clear message)
// when there are more than eleven entries, an entry is empty or longer than
// 65535 bytes, a compressed entry exceeds 65535 bytes, or the entry area does
// not fit its 16-bit length.
ContainerBlock WriteContainer(std::span<const std::vector<uint8_t>> streams, uint16_t firstDay,
                              uint16_t lastDay);

// The same from already compressed entries.
struct CompressedEntry {
    std::vector<uint8_t> data;
    uint32_t uncompressedLength = 0;
};
ContainerBlock WriteContainerFromCompressed(std::span<const CompressedEntry> entries,
                                            uint16_t firstDay, uint16_t lastDay);

}  // namespace kelvo
