// Lays out content blocks from lesson streams or already compressed entries.
#include "content/container_writer.h"

#include <string>

#include "content/palmdoc_encoder.h"

namespace kelvo {
namespace {

// Builds a container in two stages: WriteContainer checks and compresses raw streams, and
// WriteContainerFromCompressed checks the compressed entries, adds up their sizes and lays out the
// bytes. The sum comes before any writing because the entry-area length is the first header field.
// A failed check returns no bytes and a message, which counts entries from 0.
constexpr size_t kMax16 = kMaxField;

ContainerBlock Refuse(std::string error) {
    return {{}, std::move(error)};
}

std::string TooManyEntries(size_t count) {
    return "a container holds at most " + std::to_string(kMaxContainerEntries) + " entries, not " +
           std::to_string(count);
}

}  // namespace

ContainerBlock WriteContainerFromCompressed(std::span<const CompressedEntry> entries,
                                            uint16_t firstDay, uint16_t lastDay) {
    if (entries.size() > kMaxContainerEntries) return Refuse(TooManyEntries(entries.size()));
    // The length includes the terminator but not the container header: entries of 10 and 20 bytes
    // give 4 + 14 + 24 = 42, and no entries give 4.
    size_t length = kTerminatorSize;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CompressedEntry& e = entries[i];
        const std::string name = "entry " + std::to_string(i);
        // A compressed length of 0 would read as the terminator and hide the entries after it.
        if (e.data.empty()) return Refuse(name + " has no compressed data");
        if (e.data.size() > kMax16) {
            return Refuse(name + " is " + std::to_string(e.data.size()) +
                          " bytes compressed, more than 65535");
        }
        if (e.uncompressedLength == 0 || e.uncompressedLength > kMax16) {
            return Refuse(name + " has uncompressed length " +
                          std::to_string(e.uncompressedLength) + ", outside 1..65535");
        }
        length += kRecordHeaderSize + e.data.size();
    }
    // Entries that fit singly can still be too long together: two of 40000 bytes make 80012.
    if (length > kMax16) {
        return Refuse("the entry area is " + std::to_string(length) +
                      " bytes, more than its 16-bit length can hold");
    }
    ContainerBlock block;
    block.bytes.reserve(kContainerHeaderSize + length + 1);
    PutContainerHeader(block.bytes, {static_cast<uint32_t>(length), firstDay, lastDay});
    for (const CompressedEntry& e : entries) {
        PutRecordHeader(block.bytes, {static_cast<uint32_t>(e.data.size()), e.uncompressedLength});
        block.bytes.insert(block.bytes.end(), e.data.begin(), e.data.end());
    }
    PutRecordHeader(block.bytes, {0, 0});  // the terminator
    // The padding byte is not counted in the stored length: one 5-byte entry makes 19 bytes,
    // padded to 20, while the length stays 13.
    if (block.bytes.size() % 2 != 0) block.bytes.push_back(0);
    return block;
}

ContainerBlock WriteContainer(std::span<const std::vector<uint8_t>> streams, uint16_t firstDay,
                              uint16_t lastDay) {
    // Tested here too, so that no stream is compressed for a container that would be refused.
    if (streams.size() > kMaxContainerEntries) return Refuse(TooManyEntries(streams.size()));
    std::vector<CompressedEntry> entries;
    entries.reserve(streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        const std::vector<uint8_t>& stream = streams[i];
        const std::string name = "entry " + std::to_string(i);
        if (stream.empty()) return Refuse(name + " is empty");
        // This limits the uncompressed length field; the compressed size is checked in
        // WriteContainerFromCompressed.
        if (stream.size() > kMax16) {
            return Refuse(name + " is " + std::to_string(stream.size()) +
                          " bytes long, more than 65535");
        }
        entries.push_back({PalmDocEncode(stream), static_cast<uint32_t>(stream.size())});
    }
    return WriteContainerFromCompressed(entries, firstDay, lastDay);
}

}  // namespace kelvo
