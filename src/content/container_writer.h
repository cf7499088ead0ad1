// Building content blocks: up to eleven compressed entries in one container.
//
// Layout (big-endian 16-bit integers): entry-area length L, first day, last day,
// then per entry {CL, UL, CL bytes}, then the terminator {0, 0}, then one zero
// byte when needed to make the block's length even.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvo {

inline constexpr size_t kMaxContainerEntries = 11;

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
